/*
 * Builds, copies and repaints the properties record of one cell. The constructor takes word wrap
 * from the owner grid's default for new cells, or true with no grid, and the destructor passes the
 * graphic to FreeOwnedCellGraphic. Assign copies the published look and merge state, and CopyAll
 * adds what Assign leaves out. The brush colour, vertical alignment and word wrap setters store
 * the value, then repaint the owner cell where it now stands.
 */
#include "controles/grid/cell_properties.h"

#include "controles/grid/base_grid.h"
#include "controles/grid/cell_graphic.h"
#include "controles/grid/cell_search.h"

TCellProperties::TCellProperties(TBaseGrid* AOwner, int ACol, int ARow)
    : grid_(AOwner), ownerCol_(ACol), ownerRow_(ARow) {
    wordWrap_ = AOwner ? AOwner->GetNewCellWordWrap() : true;
}

TCellProperties::~TCellProperties() {
    FreeOwnedCellGraphic(graphic_);
}

void TCellProperties::Assign(TPersistent* Source) {
    auto* s = dynamic_cast<TCellProperties*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    isBaseCell_ = s->isBaseCell_;
    spanX_ = s->spanX_;
    spanY_ = s->spanY_;
    ownerRow_ = s->ownerRow_;
    ownerCol_ = s->ownerCol_;
    alignment_ = s->alignment_;
    borderColor_ = s->borderColor_;
    borderWidth_ = s->borderWidth_;
    brushColor_ = s->brushColor_;
    brushStyle_ = s->brushStyle_;
    fontColor_ = s->fontColor_;
    fontStyle_ = s->fontStyle_;
    fontName_ = s->fontName_;
    fontSize_ = s->fontSize_;
    readOnly_ = s->readOnly_;
    editor_ = s->editor_;
    vAlignment_ = s->vAlignment_;
    // Goes through the setter so the owner cell is repainted; a record with no grid skips the
    // repaint.
    SetWordWrap(s->wordWrap_);
    control_ = s->control_;
}

void TCellProperties::CopyAll(const TCellProperties& Source) {
    // Assign only reads Source; the const_cast just fits its signature.
    Assign(const_cast<TCellProperties*>(&Source));
    cellObject_ = Source.cellObject_;
    brushColorTo_ = Source.brushColorTo_;
    paintMark_ = Source.paintMark_;
    calcType_ = Source.calcType_;
}

TPoint TCellProperties::GetBaseCell(int ACol, int ARow) const {
    // Example: a covered cell at (5, 7) with spans (2, 1) gives base (3, 6). A span of -1 means
    // not merged.
    if (!isBaseCell_ && spanX_ != -1 && spanY_ != -1) return {ACol - spanX_, ARow - spanY_};
    return {ACol, ARow};
}

void TCellProperties::RepaintOwnerCell() {
    if (!grid_) return;
    // The cell may have moved with its row or column since: it is followed to where it is now
    // (a cell of a hidden row shows nowhere and is not painted).
    const TPoint at = FindCellHolding(*grid_, ownerCol_, ownerRow_,
                                      [this](const TCellProperties& p) { return &p == this; });
    // A negative x means no cell holds this record now.
    if (at.x < 0) return;
    ownerCol_ = at.x;
    ownerRow_ = at.y;
    grid_->RepaintRealCell(TRealCol(ownerCol_), ownerRow_);
}

void TCellProperties::SetBrushColor(TColor Value) {
    brushColor_ = Value;
    RepaintOwnerCell();
}

void TCellProperties::SetBrushColorTo(TColor Value) {
    brushColorTo_ = Value;
    RepaintOwnerCell();
}

void TCellProperties::SetVAlignment(TVAlignment Value) {
    vAlignment_ = static_cast<uint8_t>(Value);
    RepaintOwnerCell();
}

void TCellProperties::SetWordWrap(bool Value) {
    wordWrap_ = Value;
    RepaintOwnerCell();
}
