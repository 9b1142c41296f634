/*
 * TCellGraphic records how a cell shows a graphic: its kind, its alignment, its colours, range and
 * caption, and the object it refers to in CellBitmap or CellIcon. The setters set the kind and
 * store references, and CellCreated decides whether the destructor frees those objects; the index
 * list of a multi-image record is freed in every case. CopyCellGraphic builds a separate record
 * that gets its own copies of owned objects and shares objects it does not own. GetPictureSize
 * works out the drawn size of a picture from its stretch mode, and FreeOwnedCellGraphic deletes a
 * record unless its kind is a shared one.
 */
#include "controles/grid/cell_graphic.h"

#include "controles/grid/grid_support.h"
#include "plataforma/base/string_list.h"
#include "plataforma/gui/images/graphics.h"

#include <cmath>

// The kind decides what CellBitmap holds: a bitmap, a picture, a file picture, a radio item list,
// or a glyph.
TCellGraphic::~TCellGraphic() {
    if (CellCreated) {
        switch (CellType) {
        case ctBitmap:
        case ctRadio:
        case ctPicture:
        case ctFilePicture:
        case ctBitButton:
            delete CellBitmap;
            break;
        case ctIcon:
            delete CellIcon;
            break;
        default:
            break;
        }
    }
    // A multi-image record's index list is always its own.
    if (CellType == ctImages) delete CellBitmap;
}

// Copies values only. CellBitmap and CellIcon keep their present values even though CellCreated is
// taken from the source, so the caller must set them to match. A source that is not a TCellGraphic
// goes to TPersistent::Assign.
void TCellGraphic::Assign(TPersistent* Source) {
    auto* s = dynamic_cast<TCellGraphic*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    CellType = s->CellType;
    CellVAlign = s->CellVAlign;
    CellHAlign = s->CellHAlign;
    CellIndex = s->CellIndex;
    CellTransparent = s->CellTransparent;
    CellBoolean = s->CellBoolean;
    CellAngle = s->CellAngle;
    CellStretch = s->CellStretch;
    CellColor = s->CellColor;
    CellColorTo = s->CellColorTo;
    CellTextColor = s->CellTextColor;
    CellTextColorTo = s->CellTextColorTo;
    CellMin = s->CellMin;
    CellMax = s->CellMax;
    CellFormat = s->CellFormat;
    CellCaption = s->CellCaption;
    CellMarkerStart = s->CellMarkerStart;
    CellMarkerLength = s->CellMarkerLength;
    CellCreated = s->CellCreated;
}

namespace {

// Gives nullptr when O is null or not a T; otherwise a new T filled through Assign.
template <class T> T* CopyOf(TObject* O) {
    auto* from = dynamic_cast<T*>(O);
    if (!from) return nullptr;
    auto* to = new T();
    to->Assign(from);
    return to;
}

} // namespace

std::unique_ptr<TCellGraphic> CopyCellGraphic(const TCellGraphic& From, int ACol, int ARow) {
    auto g = std::make_unique<TCellGraphic>();
    g->Assign(const_cast<TCellGraphic*>(&From));
    if (From.CellType == ctImages) {
        // A multi-image record's index list is always its own.
        if (const auto* list = dynamic_cast<const TIntList*>(From.CellBitmap)) {
            auto* copy = new TIntList(ACol, ARow);
            for (int i = 0; i < list->GetCount(); ++i)
                copy->Add(list->GetItems(i));
            g->CellBitmap = copy;
        }
        return g;
    }
    // Objects the source does not own are shared, and the copy owns none of them because
    // CellCreated was copied as 0.
    if (!From.CellCreated) {
        g->CellBitmap = From.CellBitmap;
        g->CellIcon = From.CellIcon;
        return g;
    }
    switch (From.CellType) {
    case ctBitmap:
    case ctBitButton:
        g->CellBitmap = CopyOf<TBitmap>(From.CellBitmap);
        break;
    case ctPicture:
        g->CellBitmap = CopyOf<TPicture>(From.CellBitmap);
        break;
    case ctFilePicture:
        g->CellBitmap = CopyOf<TFilePicture>(From.CellBitmap);
        break;
    case ctIcon:
        g->CellIcon = CopyOf<TIcon>(From.CellIcon);
        break;
    // A radio record keeps its item list in CellBitmap, so the list is copied into a new string
    // list.
    case ctRadio:
        if (const auto* items = dynamic_cast<const TStrings*>(From.CellBitmap)) {
            auto* copy = new TStringList();
            copy->Assign(*items);
            g->CellBitmap = copy;
        }
        break;
    default:
        // A record of another kind owns no object.
        g->CellCreated = 0;
        break;
    }
    return g;
}

void TCellGraphic::SetKind(TCellType Kind, TCellHAlign HAlign, TCellVAlign VAlign) {
    CellType = Kind;
    CellHAlign = HAlign;
    CellVAlign = VAlign;
}

// Stores a reference only; CellCreated stays as it was, so ownership is unchanged.
void TCellGraphic::SetBitmap(TBitmap* ABitmap, bool Transparent, TCellHAlign HAlign,
                             TCellVAlign VAlign) {
    SetKind(ctBitmap, HAlign, VAlign);
    CellBitmap = ABitmap;
    CellTransparent = Transparent;
}

void TCellGraphic::SetIcon(TIcon* AIcon, TCellHAlign HAlign, TCellVAlign VAlign) {
    SetKind(ctIcon, HAlign, VAlign);
    CellIcon = AIcon;
}

void TCellGraphic::SetImageIdx(int Index, TCellHAlign HAlign, TCellVAlign VAlign) {
    SetKind(ctImageList, HAlign, VAlign);
    CellIndex = Index;
}

void TCellGraphic::SetDataImage(int Index, TCellHAlign HAlign, TCellVAlign VAlign) {
    SetKind(ctDataImage, HAlign, VAlign);
    CellIndex = Index;
}

// The Flag argument is kept in CellTransparent.
void TCellGraphic::SetCheckBox(bool State, bool Data, bool Flag, TCellHAlign HAlign,
                               TCellVAlign VAlign) {
    SetKind(Data ? ctDataCheckBox : ctCheckBox, HAlign, VAlign);
    CellBoolean = State;
    CellTransparent = Flag;
}

void TCellGraphic::SetPicture(TPicture* APicture, bool Transparent, TStretchMode StretchMode,
                              int Inset, TCellHAlign HAlign, TCellVAlign VAlign) {
    SetPictureKind(ctPicture, APicture, Transparent, StretchMode, Inset, HAlign, VAlign);
}

void TCellGraphic::SetFilePicture(TPersistent* APicture, bool Transparent, TStretchMode StretchMode,
                                  int Inset, TCellHAlign HAlign, TCellVAlign VAlign) {
    SetPictureKind(ctFilePicture, APicture, Transparent, StretchMode, Inset, HAlign, VAlign);
}

// CellIndex holds the inset, which GetPictureSize subtracts from both width and height.
void TCellGraphic::SetPictureKind(TCellType Kind, TObject* APicture, bool Transparent,
                                  TStretchMode StretchMode, int Inset, TCellHAlign HAlign,
                                  TCellVAlign VAlign) {
    SetKind(Kind, HAlign, VAlign);
    CellBitmap = APicture;
    CellTransparent = Transparent;
    CellStretch = StretchMode;
    CellIndex = Inset;
}

// Height goes into the high 16 bits and width into the low 16 bits. Example: 80×24 gives
// (24<<16)|80 = 1572944. A width above 0xFFFF is masked.
void TCellGraphic::SetButton(int Width, int Height, const AnsiString& Caption, TCellHAlign HAlign,
                             TCellVAlign VAlign) {
    SetKind(ctButton, HAlign, VAlign);
    CellIndex = static_cast<int32_t>((static_cast<uint32_t>(Height) << 16) |
                                     (static_cast<uint32_t>(Width) & 0xFFFF));
    CellCaption = Caption;
    CellBoolean = 0;
}

// SetButton sets ctButton first, and then the kind is overwritten with ctBitButton.
void TCellGraphic::SetBitButton(int Width, int Height, const AnsiString& Caption, TBitmap* Glyph,
                                TCellHAlign HAlign, TCellVAlign VAlign) {
    SetButton(Width, Height, Caption, HAlign, VAlign);
    CellType = ctBitButton;
    CellBitmap = Glyph;
}

// The angle is brought into 0..360, keeping both ends. Example: -90 becomes 270 and 720 becomes
// 360.
void TCellGraphic::SetAngle(int Angle) {
    CellType = ctRotated;
    while (Angle < 0)
        Angle += 360;
    while (Angle > 360)
        Angle -= 360;
    CellAngle = Angle;
}

namespace {

// Gives 0×0 for a null object or any other type. TPicture is tested before TGraphic.
void OwnSize(const TObject* Object, int& W, int& H) {
    W = H = 0;
    if (auto* p = dynamic_cast<const TPicture*>(Object)) {
        W = p->GetWidth();
        H = p->GetHeight();
    } else if (auto* g = dynamic_cast<const TGraphic*>(Object)) {
        W = g->GetWidth();
        H = g->GetHeight();
    } else if (auto* f = dynamic_cast<const TFilePicture*>(Object)) {
        // A picture kept in a file measures as the picture it holds.
        W = f->GetWidth();
        H = f->GetHeight();
    }
}

// Halves to even, as the class library rounds.
int RoundEven(double Value) {
    return static_cast<int>(std::nearbyint(Value));
}

} // namespace

// Example with aspect: a 200×100 picture in a 210×60 cell with inset 10 has an area of 200×50.
// Then rw = 1, rh = 0.5, and the result is 100×50. A side of size 0 uses a ratio of 1.
void TCellGraphic::GetPictureSize(int W, int H, int& PW, int& PH) const {
    int pw = 0, ph = 0;
    OwnSize(CellBitmap, pw, ph);
    const int aw = W - CellIndex, ah = H - CellIndex;
    auto aspect = [&](bool Cap) {
        double rw = pw < 1 ? 1.0 : static_cast<double>(aw) / pw;
        double rh = ph < 1 ? 1.0 : static_cast<double>(ah) / ph;
        if (Cap) {
            rw = std::min(rw, 1.0);
            rh = std::min(rh, 1.0);
        }
        // The tighter ratio wins: its side takes the full available length and the other side is
        // scaled by it.
        if (rh <= rw) {
            PW = RoundEven(pw * rh);
            PH = ah;
        } else {
            PW = aw;
            PH = RoundEven(ph * rw);
        }
    };
    // The picture counts as larger when either side exceeds the available area.
    const bool larger = pw > aw || ph > ah;
    switch (CellStretch) {
    case noStretch:
        PW = pw;
        PH = ph;
        break;
    case Stretch:
        PW = aw;
        PH = ah;
        break;
    case StretchWithAspectRatio:
        aspect(false);
        break;
    case Shrink:
        PW = larger ? aw : pw;
        PH = larger ? ah : ph;
        break;
    // Capping both ratios at 1 means the picture is only ever scaled down.
    case ShrinkWithAspectRatio:
        if (larger) {
            aspect(true);
        } else {
            PW = pw;
            PH = ph;
        }
        break;
    }
}

// Deletes only TCellGraphic records whose kind is not shared; any other object is left alone.
void FreeOwnedCellGraphic(TObject* Graphic) {
    auto* g = dynamic_cast<TCellGraphic*>(Graphic);
    if (g && !IsSharedCellGraphic(g->CellType)) delete g;
}
