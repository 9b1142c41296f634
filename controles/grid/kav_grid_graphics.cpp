// TKavStringGrid: the graphic record of a cell, made, found and freed.
#include "controles/grid/kav_grid.h"

#include "plataforma/base/string_list.h"

#include <algorithm>
#include <cmath>

// Any graphic already on the cell is freed first, so a cell holds at most one graphic record.
// SetGraphicObjectEx stores the new record on the cell. ACol is a real column: when some column is
// hidden, it is mapped to its shown place before repainting.
TCellGraphic* TKavStringGrid::CreateCellGraphic(int ACol, int ARow) {
    FreeCellGraphic(ACol, ARow);
    auto* g = new TCellGraphic();
    SetGraphicObjectEx(ACol, ARow, g);
    if (NumHiddenColumns() > 0) RepaintCell(RemapColInv(ACol), ARow);
    return g;
}

// Negative coordinates give null. A cell whose graphic object is not a TCellGraphic also gives
// null, through the dynamic_cast.
TCellGraphic* TKavStringGrid::GetCellGraphic(int ACol, int ARow) {
    if (ACol < 0 || ARow < 0) return nullptr;
    return dynamic_cast<TCellGraphic*>(GetGraphicObjectEx(ACol, ARow));
}

// Returns false when the cell has no graphic. Otherwise the graphic is detached from the cell's
// properties before anything else. A graphic whose type IsSharedCellGraphic accepts is only
// detached, never deleted. No repaint is done here; RemoveCellGraphic repaints.
bool TKavStringGrid::FreeCellGraphic(int ACol, int ARow) {
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return false;
    GetCellProperties(ACol, ARow)->SetGraphic(nullptr);
    if (!IsSharedCellGraphic(g->CellType)) delete g;
    return true;
}

// Removal happens only when the types match. For example, asking to remove ctCheckBox from a
// ctBitmap cell returns false and leaves the bitmap in place.
bool TKavStringGrid::RemoveCellGraphic(int ACol, int ARow, TCellType CellType) {
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g || g->CellType != CellType) return false;
    FreeCellGraphic(ACol, ARow);
    RepaintCell(RemapColInv(ACol), ARow);
    return true;
}

// Reads the graphic straight from the object at index ACol of a cell list, not through grid
// coordinates. Returns null when there are no properties or the graphic is not a TCellGraphic.
TCellGraphic* TKavStringGrid::HiddenCellGraphic(TStrings& Cells, int ACol) {
    const TCellProperties* p = AsProps(Cells.GetObjects(ACol));
    return p ? dynamic_cast<TCellGraphic*>(p->GetGraphic()) : nullptr;
}

// Follows the same rule as FreeCellGraphic (detach, then delete unless shared), for a cell reached
// through its list.
void TKavStringGrid::FreeHiddenCellGraphic(TStrings& Cells, int ACol) {
    TCellGraphic* g = HiddenCellGraphic(Cells, ACol);
    if (!g) return;
    AsProps(Cells.GetObjects(ACol))->SetGraphic(nullptr);
    if (!IsSharedCellGraphic(g->CellType)) delete g;
}

TCellType TKavStringGrid::GetCellType(int ACol, int ARow) {
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // A cell with no graphic reports ctEmpty.
    return g ? g->CellType : ctEmpty;
}

int TKavStringGrid::GetCellImageIdx(int ACol, int ARow) {
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return -1;
    // Only ctImageList reports an index (its CellIndex). Every other type, and a cell with no
    // graphic, gives -1.
    switch (g->CellType) {
    case ctImageList:
        return g->CellIndex;
    case ctBitmap:
    case ctIcon:
        // No image-list index: the graphic's own; callers ask image-list cells only.
        return -1;
    default:
        return -1;
    }
}

namespace {

// The graphic sits before or after the text, so it takes width away from the text.
bool BesideText(const TCellGraphic& G) {
    return G.CellHAlign == haBeforeText || G.CellHAlign == haAfterText;
}

// The graphic sits under or above the text, so it takes height.
bool OverText(const TCellGraphic& G) {
    return G.CellVAlign == vaUnderText || G.CellVAlign == vaAboveText;
}

// Gives 0 when O is null or is not a TGraphic; the same holds for GraphicHeight.
int GraphicWidth(const TObject* O) {
    const auto* g = dynamic_cast<const TGraphic*>(O);
    return g ? g->GetWidth() : 0;
}

int GraphicHeight(const TObject* O) {
    const auto* g = dynamic_cast<const TGraphic*>(O);
    return g ? g->GetHeight() : 0;
}

} // namespace

// Sizes shared by the screen and the printed measure: check boxes, radio groups, the images
// of a multi-image cell and the progress pie.
static bool SharedGraphicSize(TKavStringGrid& Grid, const TCellGraphic& G, int& W, int& H) {
    // Returns false for types it does not measure, leaving W and H as the caller set them (both
    // callers zero them first).
    switch (G.CellType) {
    case ctImages: {
        // Side by side (the state set) or one under the other.
        const TCustomImageList* images = Grid.GetGridImages();
        const auto* list = dynamic_cast<const TIntList*>(G.CellBitmap);
        // With no grid image list the sizes stay as they were, yet the case still counts as
        // measured.
        if (!images) return true;
        const int n = list ? list->GetCount() : 0;
        // CellBoolean picks the layout. For example, 3 images of 16x16 give 48x16 when it is set
        // and 16x48 when it is not.
        W = G.CellBoolean ? n * images->GetWidth() : images->GetWidth();
        H = G.CellBoolean ? images->GetHeight() : n * images->GetHeight();
        return true;
    }
    case ctRadio: {
        TCanvas* canvas = Grid.GetCanvas();
        // The grid font is put on the canvas first, so text widths are measured in the font the
        // items are drawn with.
        canvas->SetFont(Grid.GetFont());
        const auto* items = dynamic_cast<const TStrings*>(G.CellBitmap);
        const int n = items ? items->GetCount() : 0;
        const int line = canvas->TextHeight("gh");
        if (G.CellBoolean) {
            W = 0;
            // Each item adds its text width plus 12. For example, items 30 and 40 pixels wide give
            // W = 94, on one line.
            for (int i = 0; i < n; ++i)
                W += canvas->TextWidth(items->GetStrings(i)) + 12;
            H = line;
        } else {
            // The width is the widest item plus 12, and at least 12 even with no items. The height
            // is one line per item.
            W = 12;
            for (int i = 0; i < n; ++i)
                W = std::max(W, canvas->TextWidth(items->GetStrings(i)) + 12);
            H = line * n;
        }
        return true;
    }
    case ctCheckBox:
    case ctDataCheckBox:
    case ctVirtCheckBox:
    case ctRowCheckBox:
        // All four check-box kinds are a square of the control look's check size.
        W = H = Grid.GetControlLook()->GetCheckSize();
        return true;
    case ctProgressPie:
        W = H = 20;
        return true;
    default:
        return false;
    }
}

// The screen measure of the room a graphic takes from the text. An empty text counts as both
// beside and over, so the graphic's full size is reported. Bitmaps and buttons report width only
// when beside and height only when over. Icons and image-list cells always report height.
void TKavStringGrid::GetCellGraphicSize(int ACol, int ARow, int& AWidth, int& AHeight) {
    AWidth = AHeight = 0;
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return;
    // Measured in the cell's own column, where it shows.
    const TPoint own = CellSize(RemapColInv(ACol), ARow);
    const bool emptyText = GetCellEx(ACol, ARow).IsEmpty();
    const bool beside = BesideText(*g) || emptyText, over = OverText(*g) || emptyText;
    switch (g->CellType) {
    case ctBitmap:
        AWidth = beside ? GraphicWidth(g->CellBitmap) : 0;
        AHeight = over ? GraphicHeight(g->CellBitmap) : 0;
        break;
    case ctIcon:
        AWidth = beside ? GraphicWidth(g->CellIcon) : 0;
        AHeight = GraphicHeight(g->CellIcon);
        break;
    case ctImageList:
    case ctDataImage:
        if (gridImages_) {
            AWidth = beside ? gridImages_->GetWidth() : 0;
            AHeight = gridImages_->GetHeight();
        }
        break;
    case ctPicture:
    case ctFilePicture:
        // Pictures are fitted to the cell's size by GetPictureSize.
        g->GetPictureSize(own.x, own.y, AWidth, AHeight);
        break;
    case ctButton:
    case ctBitButton:
        // The button size is packed in CellIndex: the low 16 bits are the width and the next 16
        // bits the height. For example, 0x00140050 gives 80 wide and 20 high.
        AWidth = beside ? g->CellIndex & 0xFFFF : 0;
        AHeight = over ? (g->CellIndex >> 16) & 0xFFFF : 0;
        break;
    default:
        SharedGraphicSize(*this, *g, AWidth, AHeight);
        break;
    }
    // Full alignment stretches to the whole cell, overriding every size computed above.
    if (g->CellHAlign == haFull) AWidth = own.x;
    if (g->CellVAlign == vaFull) AHeight = own.y;
}

// The print measure reports full sizes whatever the text placement; only ctImageList keeps the
// beside-or-empty rule for its width. Unlike the screen measure, haFull and vaFull stretch nothing
// here.
void TKavStringGrid::GetPrintGraphicSize(int ACol, int ARow, int AvailWidth, int AvailHeight,
                                         double PrintScale, int& AWidth, int& AHeight) {
    AWidth = AHeight = 0;
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return;
    switch (g->CellType) {
    case ctBitmap:
        AWidth = GraphicWidth(g->CellBitmap);
        AHeight = GraphicHeight(g->CellBitmap);
        break;
    case ctIcon:
        AWidth = GraphicWidth(g->CellIcon);
        AHeight = GraphicHeight(g->CellIcon);
        break;
    case ctImageList:
        if (gridImages_) {
            AWidth =
                BesideText(*g) || GetCellEx(ACol, ARow).IsEmpty() ? gridImages_->GetWidth() : 0;
            AHeight = gridImages_->GetHeight();
        }
        break;
    case ctDataImage:
        if (gridImages_) {
            AWidth = gridImages_->GetWidth();
            AHeight = gridImages_->GetHeight();
        }
        break;
    case ctPicture:
    case ctFilePicture: {
        // The picture is fitted to the printable room, then divided by the scale. For example, a
        // 200x100 fit at scale 2 gives 100x50.
        g->GetPictureSize(AvailWidth, AvailHeight, AWidth, AHeight);
        // A scale of 0 or less leaves the fitted size as it is.
        if (PrintScale > 0) {
            AWidth = static_cast<int>(std::nearbyint(AWidth / PrintScale));
            AHeight = static_cast<int>(std::nearbyint(AHeight / PrintScale));
        }
        break;
    }
    case ctButton:
    case ctBitButton:
        AWidth = g->CellIndex & 0xFFFF;
        AHeight = (g->CellIndex >> 16) & 0xFFFF;
        break;
    case ctProgress:
        // A progress bar takes the column's full width and the row's full height.
        AWidth = GetColWidths(ACol);
        AHeight = GetRowHeights(ARow);
        break;
    default:
        SharedGraphicSize(*this, *g, AWidth, AHeight);
        break;
    }
}
