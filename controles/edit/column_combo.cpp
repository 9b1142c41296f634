// TColumnComboBox: collections, encoded lines, drawing, choice, lookup and sorting.

#include "controles/edit/column_combo.h"

#include "plataforma/base/comma_lines.h"
#include "plataforma/base/file_errors.h"
#include "plataforma/base/files.h"
#include "plataforma/gui/images/graphics.h"
#include "plataforma/gui/images/image_list.h"
#include "plataforma/gui/input/keys.h"
#include "plataforma/gui/painting/canvas.h"
#include "plataforma/gui/painting/draw_text.h"

#include <utility>

namespace {

// Shared by every TColumnComboBox in the program rather than kept per control: SetDelimiter on one
// combo changes how all of them encode and split lines, and each new combo resets it to "|".
char delimiter = '|';

} // namespace

// --- encoded lines ---

namespace {

// A text as a field: a delimiter or backslash in it is kept by a backslash before it.
void AppendField(std::string& line, const AnsiString& text, char Delimiter) {
    // Each field opens with the delimiter, so a line is "#<image>" followed by one delimiter-led
    // field per column; an empty text still adds its delimiter.
    line += Delimiter;
    for (char ch : text.str()) {
        // The backslash is escaped too, so SplitComboLine reads every line one way only: with "|",
        // the text a|b\c is written as |a\|b\\c.
        if (ch == Delimiter || ch == '\\') line += '\\';
        line += ch;
    }
}

} // namespace

AnsiString EncodeComboLine(int ImageIndex, const TStrings& Texts, int Columns, char Delimiter) {
    // Example: image 2, texts {"x", "y"} and three columns give "#2|x|y|". Columns counts every
    // column, image columns included, while the texts fill fields in order, so the fields past the
    // last text stay empty.
    std::string line = "#" + std::to_string(ImageIndex);
    for (int c = 0; c < Columns; ++c)
        AppendField(line, c < Texts.GetCount() ? Texts.GetStrings(c) : AnsiString(), Delimiter);
    return AnsiString(line);
}

std::vector<AnsiString> SplitComboLine(const AnsiString& Line, char Delimiter) {
    // Starts with one field, so an empty line yields a single empty field and fields[0] always
    // exists for callers such as DrawItem.
    std::vector<AnsiString> fields(1);
    const std::string& s = Line.str();
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash copies the next character as text, even a delimiter; a backslash in the last
        // position has nothing after it and is kept as an ordinary character.
        if (s[i] == '\\' && i + 1 < s.size()) {
            fields.back().str() += s[++i];
        } else if (s[i] == Delimiter) {
            fields.emplace_back();
        } else {
            fields.back().str() += s[i];
        }
    }
    return fields;
}

namespace {

AnsiString JoinComboLine(const std::vector<AnsiString>& Fields, char Delimiter) {
    // Field 0 ("#<image>") is copied as it stands without escaping, the rest through AppendField,
    // so splitting a line and joining its fields gives back the same encoding; no fields gives the
    // bare "#".
    std::string line = Fields.empty() ? std::string("#") : Fields[0].str();
    for (size_t i = 1; i < Fields.size(); ++i)
        AppendField(line, Fields[i], Delimiter);
    return AnsiString(line);
}

int ImageOfField(const AnsiString& Field) {
    try {
        // Skips the leading "#": "#5" gives 5, and "#" or an empty field gives -1. std::stoi reads
        // a leading number, so "#5x" also gives 5; text with no number, or one out of int range,
        // throws and becomes -1.
        return Field.Length() > 1 ? std::stoi(Field.str().substr(1)) : -1;
    } catch (...) {
        return -1;
    }
}

} // namespace

char TColumnComboBox::GetDelimiter() {
    return delimiter;
}

void TColumnComboBox::SetDelimiter(char Value) {
    delimiter = Value;
}

// --- columns ---

TComboColumnItem::TComboColumnItem(TCollection* Collection)
    : TCollectionItem(nullptr), font_(std::make_unique<TFont>()) {
    // Any change of the column's font repaints the combo through Repaint.
    font_->OnChange = [this](TObject*) { Repaint(); };
    SetCollection(Collection);
}

TComboColumnItem::~TComboColumnItem() = default;

void TComboColumnItem::Repaint() {
    // A column not yet in a collection, or a collection without a combo, changes nothing on
    // screen.
    auto* c = static_cast<TComboColumnCollection*>(GetCollection());
    if (c && c->Combo()) c->Combo()->Invalidate();
}

void TComboColumnItem::SetColor(TColor Value) {
    color_ = Value;
    Repaint();
}

void TComboColumnItem::SetColumnType(TColumnType Value) {
    columnType_ = Value;
    Repaint();
}

void TComboColumnItem::SetWidth(int Value) {
    width_ = Value;
    Repaint();
}

void TComboColumnItem::SetAlignment(TAlignment Value) {
    alignment_ = Value;
    Repaint();
}

void TComboColumnItem::SetFont(TFont* Value) {
    // The font is copied into the column's own TFont, which the column keeps owning; the caller
    // keeps Value.
    font_->Assign(Value);
}

AnsiString TComboColumnItem::GetDisplayName() const {
    return AnsiString("Column") + AnsiString(std::to_string(GetIndex()));
}

void TComboColumnItem::Assign(TPersistent* Source) {
    auto* o = dynamic_cast<TComboColumnItem*>(Source);
    // Anything other than a column goes to the base class; each setter below also repaints the
    // combo.
    if (!o) return TCollectionItem::Assign(Source);
    SetColor(o->color_);
    SetColumnType(o->columnType_);
    SetWidth(o->width_);
    SetAlignment(o->alignment_);
    font_->Assign(o->font_.get());
}

TComboColumnCollection::TComboColumnCollection(TColumnComboBox* Owner)
    : TCollection([](TCollection* c) { return new TComboColumnItem(c); }), owner_(Owner) {}

TPersistent* TComboColumnCollection::GetOwner() const {
    return owner_;
}

// --- rows ---

TComboItem::TComboItem(TCollection* Collection)
    : TCollectionItem(nullptr), strings_(std::make_unique<TStringList>()) {
    // Every change of the row's texts goes to StringsChanged, which rebuilds the combo's lines.
    strings_->OnChange = [this](TObject* s) { StringsChanged(s); };
    SetCollection(Collection);
}

TComboItem::~TComboItem() {
    // Cleared first so that no change made while the string list is destroyed calls back into a
    // row that is going.
    strings_->OnChange = nullptr;
}

TColumnComboBox* TComboItem::Combo() const {
    auto* c = static_cast<TComboItemCollection*>(GetCollection());
    return c ? c->Combo() : nullptr;
}

void TComboItem::SetImageIndex(int Value) {
    imageIndex_ = Value;
    if (TColumnComboBox* c = Combo()) c->Invalidate();
}

// A change inside an update of the rows (a file read, an assignment) waits for its end, where
// the combo's lines are built once.
bool TComboItem::RowsUpdating() const {
    const TCollection* rows = GetCollection();
    return rows && rows->Updating();
}

void TComboItem::StringsChanged(TObject*) {
    TColumnComboBox* c = Combo();
    // Nothing is rebuilt while the combo is updating (a sort, the destructor) or the rows are; the
    // EndUpdate of either builds the lines once.
    if (!c || c->updateCount_ > 0 || RowsUpdating()) return;
    const int index = c->GetItemIndex();
    c->BuildItems();
    // The choice is read before the rebuild and set again after it, through the base class setter,
    // so it stays on the same index.
    c->TCustomComboBox::SetItemIndex(index);
}

AnsiString TComboItem::GetDisplayName() const {
    return AnsiString("Item") + AnsiString(std::to_string(GetIndex()));
}

void TComboItem::Assign(TPersistent* Source) {
    auto* o = dynamic_cast<TComboItem*>(Source);
    if (!o) return TCollectionItem::Assign(Source);
    imageIndex_ = o->imageIndex_;
    strings_->Assign(*o->strings_);
    // The image index is copied before the strings, so a rebuild started by the strings' change
    // already encodes the new image.
    if (TColumnComboBox* c = Combo(); c && !RowsUpdating()) c->BuildItems();
}

TComboItemCollection::TComboItemCollection(TColumnComboBox* Owner)
    : TCollection([](TCollection* c) { return new TComboItem(c); }), owner_(Owner) {}

TPersistent* TComboItemCollection::GetOwner() const {
    return owner_;
}

void TComboItemCollection::Update(TCollectionItem* Item) {
    // Only a change of the whole collection (Item null, as when an update ends) rebuilds the
    // lines; a change of a single row is left to that row's own notifications.
    if (!Item && owner_) owner_->BuildItems();
}

int TComboItemCollection::IndexInColumnOf(int Column, const AnsiString& S) const {
    for (int i = 0; i < GetCount(); ++i) {
        TStringList* t = GetItems(i)->GetStrings();
        // A negative column, or a row with fewer texts, never matches, so such a Column gives -1.
        if (Column >= 0 && t->GetCount() > Column && t->GetStrings(Column) == S) return i;
    }
    return -1;
}

int TComboItemCollection::IndexInRowOf(int Row, const AnsiString& S) const {
    if (Row < 0 || Row >= GetCount()) return -1;
    TStringList* t = GetItems(Row)->GetStrings();
    for (int k = 0; k < t->GetCount(); ++k)
        if (t->GetStrings(k) == S) return k;
    return -1;
}

TPoint TComboItemCollection::IndexOf(const AnsiString& S) const {
    // Both coordinates stay -1 when no row holds S.
    TPoint found{-1, -1};
    for (int i = 0; i < GetCount(); ++i) {
        const int k = IndexInRowOf(i, S);
        // Later rows overwrite earlier ones, so the result is the last row that holds S, with x
        // the first column in it that does: S in row 0 column 1 and in row 3 column 0 gives (0,
        // 3).
        if (k >= 0) found = {k, i};
    }
    return found;
}

void TComboItemCollection::SaveToFile(const AnsiString& FileName) const {
    TStringList lines;
    for (int i = 0; i < GetCount(); ++i)
        lines.Add(GetItems(i)->GetStrings()->GetCommaText());
    lines.SaveToFile(FileName);
}

void TComboItemCollection::LoadFromFile(const AnsiString& FileName) {
    // The rows are cleared before the file is read, so an unreadable file leaves the collection
    // empty rather than unchanged.
    Clear();
    std::string bytes;
    if (!ReadWholeFile(FileName, bytes)) return;
    // The combo's lines are built once, at the end of the update, when every row is read.
    BeginUpdate();
    try {
        // A row's line goes on over a line break between quotes: its text stays whole.
        for (const AnsiString& line : CommaLines(AnsiString(std::move(bytes))))
            Add()->GetStrings()->SetCommaText(line);
    } catch (...) {
        // EndUpdate also runs on a failure, keeping BeginUpdate and EndUpdate paired; the rows
        // read so far are kept.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// --- the combo ---

TColumnComboBox::TColumnComboBox(TComponent* AOwner)
    : TKavCustomCombo(AOwner), columns_(std::make_unique<TComboColumnCollection>(this)),
      items_(std::make_unique<TComboItemCollection>(this)) {
    // Owner drawing with one fixed height: DrawItem and MeasureItem paint and size every line.
    TCustomComboBox::SetStyle(csOwnerDrawFixed);
    SetFlat(false);
    // Resets the delimiter shared by all combos.
    delimiter = '|';
}

TColumnComboBox::~TColumnComboBox() {
    // The rows go without rebuilding lines of a combo that is going too.
    ++updateCount_;
    // Rows go before columns; BuildItems also returns once either is gone.
    items_.reset();
    columns_.reset();
}

void TColumnComboBox::Changed() {
    Invalidate();
}

void TColumnComboBox::SetEditColumn(int Value) {
    editColumn_ = Value;
    Changed();
}

void TColumnComboBox::SetImages(TImageList* Value) {
    SetWatched(this, images_, Value);
    Changed();
}

void TColumnComboBox::Notification(TComponent* AComponent, TOperation Operation) {
    TKavCustomCombo::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == images_) images_ = nullptr;
}

void TColumnComboBox::SetGridLines(bool Value) {
    gridLines_ = Value;
    Changed();
}

int TColumnComboBox::GetEditHeight() {
    // Index -1 asks for the edit field of the combo, not a list line.
    return static_cast<int>(Perform(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
}

void TColumnComboBox::SetEditHeight(int Value) {
    // -1 sets the height of the edit field and 0 that of the list lines, which share one height in
    // this fixed owner-drawn style.
    Perform(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Value);
    Perform(CB_SETITEMHEIGHT, 0, Value);
}

int TColumnComboBox::GetItemIndex() {
    return static_cast<int>(Perform(CB_GETCURSEL, 0, 0));
}

void TColumnComboBox::SetSortedEx(bool Value) {
    sorted_ = Value;
    // While the form is loading, sorting waits for Loaded, which sorts once the lines are built.
    if (Value && !GetComponentState().Contains(csLoading)) Sort();
}

void TColumnComboBox::EndUpdate() {
    // Only the call that brings the count back to zero rebuilds; an EndUpdate with the count
    // already at zero does nothing.
    if (updateCount_ > 0 && --updateCount_ == 0) BuildItems();
}

void TColumnComboBox::BuildItems() {
    // The combo's item strings are a view of the rows: nothing is done while loading, inside an
    // update, or once a collection is gone.
    if (GetComponentState().Contains(csLoading) || updateCount_ > 0 || !items_ || !columns_) return;
    TStrings* lines = GetItems();
    lines->BeginUpdate();
    while (lines->GetCount() > items_->GetCount())
        lines->Delete(lines->GetCount() - 1);
    for (int i = 0; i < items_->GetCount(); ++i) {
        TComboItem* row = items_->GetItems(i);
        const AnsiString line = EncodeComboLine(row->GetImageIndex(), *row->GetStrings(),
                                                columns_->GetCount(), delimiter);
        // A line is replaced only when its text differs, so lines that did not change are left
        // alone.
        if (lines->GetCount() < i + 1)
            lines->Add(line);
        else if (lines->GetStrings(i) != line)
            lines->SetStrings(i, line);
    }
    lines->EndUpdate();
}

void TColumnComboBox::Loaded() {
    TKavCustomCombo::Loaded();
    BuildItems();
    // The choice streamed in before the lines existed is set once they are built; the lines are
    // then sorted when Sorted is on.
    TCustomComboBox::SetItemIndex(remembered_);
    if (sorted_) Sort();
}

void TColumnComboBox::CreateWnd() {
    TKavCustomCombo::CreateWnd();
    // A positive drop width is applied again on each new window.
    if (GetDropWidth() > 0) SetDropWidth(GetDropWidth());
}

// --- columns of a line ---

int TColumnComboBox::FieldOfColumn(int Column) const {
    // Image columns hold no field of their own: the field is the column index less the image
    // columns before it, plus one for the "#<image>" field. With columns image, text, text, column
    // 2 is field 2 and column 1 is field 1; column -1 gives field 0, which callers turn down.
    int field = Column;
    for (int c = 0; c < Column && c < columns_->GetCount(); ++c)
        if (columns_->GetItems(c)->GetColumnType() == ctImage) --field;
    return field + 1;
}

void TColumnComboBox::CheckLine(int Index) {
    // Raises Exception for any index outside the combo's lines.
    if (Index < 0 || Index >= GetItems()->GetCount()) throw Exception("Item index out of range");
}

AnsiString TColumnComboBox::GetColumnItems(int Index, int Column) {
    CheckLine(Index);
    const auto fields = SplitComboLine(GetItems()->GetStrings(Index), delimiter);
    const int f = FieldOfColumn(Column);
    // A field beyond the end of the line gives an empty text.
    return f >= 1 && f < static_cast<int>(fields.size()) ? fields[f] : AnsiString();
}

void TColumnComboBox::SetColumnItems(int Index, int Column, const AnsiString& Value) {
    CheckLine(Index);
    auto fields = SplitComboLine(GetItems()->GetStrings(Index), delimiter);
    const int f = FieldOfColumn(Column);
    // Field 0, the image field, is never written here.
    if (f < 1) return;
    // Missing fields are added empty, so a short line grows to hold the column.
    if (static_cast<int>(fields.size()) <= f) fields.resize(f + 1);
    fields[f] = Value;
    const int index = GetItemIndex();
    // Only the combo's line changes, not the row's texts; the next BuildItems writes the line
    // again from the row.
    GetItems()->SetStrings(Index, JoinComboLine(fields, delimiter));
    // The choice read before the line was replaced is set again afterwards.
    TCustomComboBox::SetItemIndex(index);
}

AnsiString TColumnComboBox::GetEditText() {
    // The edit field shows GetColumnItems of the edit column: its text follows the same rule.
    const int i = GetItemIndex();
    if (editColumn_ >= 0 && i >= 0) return GetColumnItems(i, editColumn_);
    // Without an edit column or without a choice, the combo's own text is used.
    return GetText();
}

AnsiString TColumnComboBox::ItemHint() {
    const int i = GetItemIndex();
    // Without a choice, or with item hints off, the control's own hint is used.
    if (i < 0 || !showItemHint_) return GetHint();
    const auto fields = SplitComboLine(GetItems()->GetStrings(i), delimiter);
    AnsiString hint;
    for (int k = 1; k <= columns_->GetCount(); ++k)
        hint = hint + " " + (k < static_cast<int>(fields.size()) ? fields[k] : AnsiString());
    return hint;
}

// --- drawing ---

void TColumnComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    TCanvas* cv = GetCanvas();
    const bool selected = State.Contains(odSelected);
    // Index -1 (no line) fills the rectangle in the highlight colour or the control's colour.
    if (Index < 0) {
        if (selected) {
            cv->GetBrush()->SetColor(clHighlight);
            cv->GetPen()->SetColor(clHighlight);
            cv->GetFont()->SetColor(clHighlightText);
        } else {
            cv->GetBrush()->SetColor(GetColor());
            cv->GetPen()->SetColor(GetColor());
        }
        cv->Rectangle(Rect);
        return;
    }
    if (selected) cv->Rectangle(Rect);
    const auto fields = SplitComboLine(GetItems()->GetStrings(Index), delimiter);
    // Field 0 of the line gives its image, -1 when it holds none; the image is drawn in each image
    // column.
    const int image = ImageOfField(fields[0]);
    const bool editField = State.Contains(odComboBoxEdit);
    const int n = columns_->GetCount();
    int x = Rect.Left;
    // next is the field of the next text column. It moves on only at text columns, the same
    // numbering FieldOfColumn uses.
    size_t next = 1;
    for (int c = 0; c < n; ++c) {
        TComboColumnItem* col = columns_->GetItems(c);
        AnsiString text;
        if (col->GetColumnType() == ctText && next < fields.size()) text = fields[next];
        if (col->GetColumnType() == ctText) ++next;
        // Each cell is drawn with its column's font and, when not selected, in its column's
        // colour.
        cv->GetFont()->Assign(col->GetFont());
        if (selected) {
            cv->GetBrush()->SetColor(clHighlight);
            cv->GetPen()->SetColor(clHighlight);
            cv->GetFont()->SetColor(clHighlightText);
        } else {
            cv->GetBrush()->SetColor(col->GetColor());
            cv->GetPen()->SetColor(col->GetColor());
        }
        if (!GetEnabled()) cv->GetFont()->SetColor(clGrayText);
        TRect r(x, Rect.Top, x + col->GetWidth(), Rect.Bottom);
        // The last column reaches the right edge of the line, whatever its width.
        if (c == n - 1) r.Right = Rect.Right;
        UINT flags = DT_END_ELLIPSIS | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
        if (col->GetAlignment() == taRightJustify)
            flags |= DT_RIGHT;
        else if (col->GetAlignment() == taCenter)
            flags |= DT_CENTER;
        // In the edit field, with an edit column set, only that column's text is drawn, across the
        // whole rectangle, and no other cell.
        if (editField && editColumn_ != -1) {
            if (c != editColumn_) continue;
            // While the list is open, the row chosen when it opened (rememberedCopy_) is shown,
            // not the row under the mouse.
            const int row = dropped_ ? rememberedCopy_ : GetItemIndex();
            text = row >= 0 && row < GetItems()->GetCount() ? GetColumnItems(row, editColumn_)
                                                            : AnsiString();
            // With the lookup shown, the typed lookup text takes the place of that row's text
            // while the list is open.
            if (GetDroppedDown() && showLookup_) text = lookupText_;
            TRect t(Rect.Left + 2, Rect.Top + 1, Rect.Right, Rect.Bottom);
            cv->GetBrush()->SetStyle(bsClear);
            DrawTextEx(cv->GetHandle(), text.c_str(), text.Length(), &t, flags, nullptr);
            cv->GetBrush()->SetStyle(bsSolid);
            continue;
        }
        // A selected line was filled once before the loop; a cell that is not selected is filled
        // in its column's colour.
        if (!selected) cv->Rectangle(r);
        const int right = r.Right;
        r.Left += 2;
        r.Top = Rect.Top + 1;
        // Image columns draw the line's image at the cell's top left, 2 pixels in. Text gets 2
        // pixels on each side and a clear brush, so the cell's fill shows behind it.
        if (col->GetColumnType() == ctImage) {
            if (images_ && image >= 0) images_->Draw(cv, r.Left, r.Top, image, true);
        } else {
            r.Right -= 2;
            cv->GetBrush()->SetStyle(bsClear);
            DrawTextEx(cv->GetHandle(), text.c_str(), text.Length(), &r, flags, nullptr);
            cv->GetBrush()->SetStyle(bsSolid);
        }
        // The next cell starts at this cell's right edge before the 2-pixel inset was taken off.
        x = right;
    }
    if (gridLines_) {
        cv->GetPen()->SetColor(static_cast<TColor>(0x808080));
        // The bottom line is drawn under list lines only, not under the edit field.
        if (!editField) {
            cv->MoveTo(Rect.Left, Rect.Bottom - 1);
            cv->LineTo(Rect.Right, Rect.Bottom - 1);
        }
        if (!editField || editColumn_ == -1) {
            // Column separators go at the running sum of widths: widths 40 and 60 with three
            // columns put them at Left+40 and Left+100.
            int sep = Rect.Left;
            for (int k = 0; k + 1 < n; ++k) {
                sep += columns_->GetItems(k)->GetWidth();
                cv->MoveTo(sep, Rect.Top + 1);
                cv->LineTo(sep, Rect.Bottom);
            }
        }
    }
    // The brush and pen go back to the control's colour for whatever the canvas draws next.
    cv->GetBrush()->SetColor(GetColor());
    cv->GetPen()->SetColor(GetColor());
}

void TColumnComboBox::MeasureItem(int Index, int& Height) {
    if (Index < 0) {
        // The edit field keeps the height set by SetEditHeight.
        Height = GetEditHeight();
        return;
    }
    TBitmap measure;
    measure.GetCanvas()->GetFont()->Assign(GetFont());
    // Every line gets the text height of the combo's font, measured on a scratch bitmap, plus 4
    // pixels, whatever the Index.
    Height = measure.GetCanvas()->TextHeight("gh") + 4;
}

// --- choice ---

void TColumnComboBox::SetItemIndexP(int Value) {
    const bool droppedDown = Perform(CB_GETDROPPEDSTATE, 0, 0) != 0;
    // While the list is open the value is only remembered; WM_LBUTTONUP applies it again.
    if (droppedDown) remembered_ = Value;
    // Set around CB_SETCURSEL so that Dispatch ignores any CBN_SELCHANGE it sends: a change made
    // by code gives no Click or OnChange.
    settingIndex_ = true;
    rememberedCopy_ = remembered_;
    Perform(CB_SETCURSEL, static_cast<WPARAM>(Value), 0);
    settingIndex_ = false;
    // With the list closed, the choice the control actually took is remembered: -1 when Value
    // names no line.
    if (!droppedDown) remembered_ = GetItemIndex();
}

void TColumnComboBox::Dispatch(TMessage& Message) {
    // Click, OnChange and the base handler can destroy the combo, so every step after them first
    // checks that it still lives.
    auto alive = Watch();
    switch (Message.Msg) {
    case CN_COMMAND: {
        const WORD code = HIWORD(Message.WParam);
        if (code == CBN_SELCHANGE && !settingIndex_) {
            dropped_ = false;
            remembered_ = GetItemIndex();
            Click();
            if (alive.expired()) return;
            if (OnChange) OnChange(this);
            if (alive.expired()) return;
            Invalidate();
            Message.Result = 0;
            return;
        }
        if (code == CBN_DROPDOWN) {
            // The list is DropHeight pixels high: as many rows as fit in it.
            int row = 0;
            MeasureItem(0, row);
            SetDropDownCount(std::max(1, dropHeight_ / std::max(1, row)));
            TKavCustomCombo::Dispatch(Message);
            if (alive.expired()) return;
            dropped_ = true;
            // The row chosen when the list opens is kept for drawing the edit field while the list
            // stays open.
            remembered_ = GetItemIndex();
            rememberedCopy_ = remembered_;
            Message.Result = 0;
            return;
        }
        return TKavCustomCombo::Dispatch(Message);
    }
    case WM_LBUTTONUP:
        TKavCustomCombo::Dispatch(Message);
        if (alive.expired()) return;
        if (dropped_) {
            // A click in an open list puts back the remembered row; dropped_ stays on while the
            // list is still open.
            SetItemIndexP(remembered_);
            if (!GetDroppedDown()) dropped_ = false;
        }
        return;
    case WM_CHAR: {
        // The lookup replaces the list's own search by first letter.
        TWMKey key(Message);
        // When DoKeyPress returns true, the key stops here.
        if (DoKeyPress(key) || alive.expired()) return;
        const char ch = static_cast<char>(key.CharCode);
        // Enter, backspace and Escape are not looked up; backspace shortens the lookup text in
        // KeyDown instead.
        if (ch != '\r' && ch != '\b' && ch != 27) LookupChar(ch);
        return;
    }
    case CM_HINTSHOW:
        // The hint shows the column texts of the chosen line.
        if (Message.LParam && GetItemIndex() >= 0 && showItemHint_)
            reinterpret_cast<THintInfo*>(Message.LParam)->HintStr = ItemHint();
        return TKavCustomCombo::Dispatch(Message);
    default:
        TKavCustomCombo::Dispatch(Message);
    }
}

void TColumnComboBox::KeyDown(WORD& Key, TShiftState Shift) {
    TKavCustomCombo::KeyDown(Key, Shift);
    // Escape and the navigation keys from Page Up to Down arrow start the lookup text afresh.
    if (Key == VK_ESCAPE || (Key >= VK_PRIOR && Key <= VK_DOWN)) {
        lookupText_ = "";
    } else if (Key == VK_BACK && !lookupText_.IsEmpty()) {
        // Backspace takes back the last character typed.
        lookupText_.SetLength(lookupText_.Length() - 1);
        if (showLookup_) Invalidate();
    }
}

// --- lookup ---

bool TColumnComboBox::LookupMatches(int Row) const {
    const auto fields = SplitComboLine(GetItems()->GetStrings(Row), delimiter);
    const int f = const_cast<TColumnComboBox*>(this)->FieldOfColumn(lookupColumn_);
    // A row whose lookup field is missing or empty never matches.
    if (f < 1 || f >= static_cast<int>(fields.size()) || fields[f].IsEmpty()) return false;
    const AnsiString key = AnsiUpperCase(lookupText_);
    // Case is ignored: the field matches when it starts with the lookup text.
    return AnsiUpperCase(fields[f]).SubString(1, key.Length()) == key;
}

void TColumnComboBox::LookupChar(char Ch) {
    auto alive = Watch();
    const auto choose = [&](int row) {
        SetItemIndexP(row);
        // Choosing can destroy the combo; nothing more is done then.
        if (alive.expired()) return;
        Invalidate();
        if (OnChange) OnChange(this);
    };
    // Incremental lookup adds the character to the text typed so far; otherwise each key looks up
    // on its own.
    lookupText_ = lookupIncr_ ? lookupText_ + Ch : AnsiString(std::string(1, Ch));
    const int count = GetItems()->GetCount();
    const int selected = GetItemIndex();
    // Incremental lookup searches from the chosen row onward, so that row stays chosen while it
    // still matches.
    if (lookupIncr_ && selected >= 0) {
        for (int i = selected; i < count; ++i)
            if (LookupMatches(i)) return choose(i);
    }
    int first = -1;
    for (int i = 0; i < count; ++i) {
        if (!LookupMatches(i)) continue;
        if (first < 0) first = i;
        // Otherwise this takes the first match after the choice, or the first match at all when
        // nothing is chosen.
        if (selected < 0 || i > selected) return choose(i);
    }
    if (!lookupIncr_) {
        // Non-incremental lookup wraps round: rows "Ant", "Apple", "Bee" with "Apple" chosen and
        // "a" typed choose "Ant".
        if (first >= 0) choose(first);
        return;
    }
    // Nothing starts with the whole text: start again from this character.
    lookupText_ = AnsiString(std::string(1, Ch));
    // Example: rows "Apple", "Banana", "Cherry"; "a" chose "Apple", then "c" is typed. No row
    // starts with "ac", so "c" alone chooses "Cherry". With no match either, the choice stays and
    // the lookup text is that one character.
    for (int i = 0; i < count; ++i)
        if (LookupMatches(i)) return choose(i);
}

// --- sorting ---

void TColumnComboBox::Sort() {
    TStringList copy;
    // The lines are sorted in a copy, which is assigned back once at the end.
    copy.Assign(*GetItems());
    // The chosen row is followed through the exchanges, so that the same row stays chosen.
    sortChosen_ = GetItemIndex();
    // Exchanging row texts fires StringsChanged; the raised count stops it from rebuilding lines
    // in the middle of the sort.
    ++updateCount_;
    try {
        if (copy.GetCount() > 1) QuickSortList(&copy, 0, copy.GetCount() - 1);
    } catch (...) {
        --updateCount_;
        throw;
    }
    --updateCount_;
    // The sorted copy replaces the lines, and the chosen row, followed through the exchanges, is
    // chosen again.
    GetItems()->Assign(copy);
    TCustomComboBox::SetItemIndex(sortChosen_);
}

void TColumnComboBox::QuickSortList(TStringList* List, int L, int R) {
    const auto key = [&](int i) {
        const auto f = SplitComboLine(List->GetStrings(i), delimiter);
        // sortColumn_ indexes fields directly: 0 is the "#<image>" field and 1 the first text
        // field. An index outside the line gives an empty key.
        return sortColumn_ >= 0 && sortColumn_ < static_cast<int>(f.size()) ? f[sortColumn_]
                                                                            : AnsiString();
    };
    // Partitions around the key of the middle line; AnsiCompareStr compares by the locale and
    // minds case.
    const AnsiString pivot = key((L + R) / 2);
    int i = L, j = R;
    do {
        // The i < R and j > L bounds keep both scans inside the range.
        while (AnsiCompareStr(key(i), pivot) < 0 && i < R)
            ++i;
        while (AnsiCompareStr(key(j), pivot) > 0 && j > L)
            --j;
        if (i <= j) {
            // Lines with equal keys are not exchanged, and neither are their rows.
            if (i != j && AnsiCompareStr(key(i), key(j)) != 0) {
                List->Exchange(i, j);
                if (sortChosen_ == i)
                    sortChosen_ = j;
                else if (sortChosen_ == j)
                    sortChosen_ = i;
                // Rows are exchanged in step with the lines by swapping their texts, image indices
                // and tags, so row i still describes line i. A line with no row at its index has
                // nothing to swap.
                if (i < items_->GetCount() && j < items_->GetCount()) {
                    TComboItem* a = items_->GetItems(i);
                    TComboItem* b = items_->GetItems(j);
                    TStringList t;
                    t.Assign(*a->strings_);
                    a->strings_->Assign(*b->strings_);
                    b->strings_->Assign(t);
                    std::swap(a->imageIndex_, b->imageIndex_);
                    std::swap(a->tag_, b->tag_);
                }
            }
            ++i;
            --j;
        }
    } while (i <= j);
    // Each side is sorted on its own; a range of one line or less stops the recursion.
    if (L < j) QuickSortList(List, L, j);
    if (i < R) QuickSortList(List, i, R);
}
