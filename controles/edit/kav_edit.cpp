// TKavEdit: the value and its formatting by type, the typed accessors, the enabled and
// visible states, the window's style, and the life of the control.

#include "controles/edit/kav_edit.h"

#include "plataforma/base/c_format.h"
#include "plataforma/base/numbers.h"
#include "plataforma/base/regional.h"
#include "plataforma/gui/painting/control_canvas.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Every parser and formatter below reads the separators through these two on each call.
char DS() {
    return GetDecimalSeparator();
}
char TS() {
    return GetThousandSeparator();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// --- plain functions ---

TAutoType TextKind(const AnsiString& S) {
    // Empty text is a string. Digits and minus give numeric; adding ',' and '.' gives float;
    // digits, minus and A-F give hex; numeric wins over hex. Thousand separators fewer than three
    // apart rule out float, and two minus signs or two decimal separators give string. Examples:
    // "12" numeric, "1A" hex, "12.5" float, "--3" string.
    const bool empty = S.IsEmpty();
    bool numeric = !empty, isFloat = !empty, hex = !empty;
    int minus = 0, decimals = 0, lastTS = -1;
    const char ds = DS(), ts = TS();
    for (int i = 1; i <= S.Length(); ++i) {
        const char c = S[i];
        if (!(c == '-' || IsDigit(c))) numeric = false;
        if (!(c == ',' || c == '-' || c == '.' || IsDigit(c))) isFloat = false;
        if (!(c == '-' || IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            hex = false;
        if (c == ts) {
            if (i - lastTS < 3) isFloat = false;
            lastTS = i;
        }
        if (c == ds) ++decimals;
        if (c == '-') ++minus;
    }
    TAutoType result = atString;
    if (hex && !numeric) result = atHex;
    if (numeric)
        result = atNumeric;
    else if (isFloat)
        result = atFloat;
    if (minus >= 2 || decimals >= 2) result = atString;
    return result;
}

// Removes every thousand separator wherever it stands, with no check of grouping.
AnsiString StripThousands(const AnsiString& S) {
    std::string r;
    const char ts = TS();
    for (char c : S.str())
        if (c != ts) r += c;
    return AnsiString(r);
}

// Each word starts upper case and the rest goes lower. After a leading "Mc" or "Mac", or a "Mc"
// after a space, the next letter is capital too, and a closing " I" or " II" stays capital.
// Examples: "john mcdonald" gives "John McDonald", "henry ii" gives "Henry II". Out and S share
// positions because each character maps to one.
AnsiString MixedCase(const AnsiString& S) {
    static const std::string separators = " \"$()*,-./:[\\]";
    std::string out;
    const int n = S.Length();
    bool next = true;
    for (int i = 1; i <= n; ++i) {
        char c = S[i];
        if (separators.find(c) != std::string::npos) {
            next = true;
        } else if (next) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            next = false;
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        out += c;
        if (out == "Mc" || out == "Mac") next = true;
        if (i >= 3) {
            size_t mc = out.find(" Mc");
            if (mc != std::string::npos && static_cast<int>(mc) + 1 == i - 2) next = true;
        }
        if (i > n - 3) {
            if (i >= 2 && out.compare(i - 2, 2, " I") == 0) next = true;
            if (i >= 3 && out.compare(i - 3, 3, " II") == 0) next = true;
        }
    }
    return AnsiString(out);
}

// Read from the right. A character that is no hex digit counts as 0 but still takes a place, so
// "1G" gives 16 and "-" adds nothing. Only the low 32 bits are kept before the cast to int.
int HexToInt(const AnsiString& S) {
    uint32_t r = 0, place = 1;
    for (int i = S.Length(); i >= 1; --i) {
        const char c = S[i];
        uint32_t d = 0;
        if (IsDigit(c))
            d = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            d = static_cast<uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            d = static_cast<uint32_t>(c - 'a' + 10);
        r += d * place;
        place *= 16;
    }
    return static_cast<int>(r);
}

namespace {

// Digits grouped by threes from the right with the thousand separator.
std::string GroupThousands(const std::string& Digits) {
    // Example with ',' as separator: "1234567" gives "1,234,567". A separator goes before each
    // position whose count of digits to the end is a multiple of three.
    std::string g;
    const size_t n = Digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) g += TS();
        g += Digits[i];
    }
    return g;
}

// The integer digits of a value's integer part as typed, without separators or leading
// zeros; "0" when there are none.
std::string IntegerDigits(const std::string& IntPart) {
    // Non-digits are dropped too. "0.012" gives "12" and "000" gives "0".
    std::string d;
    for (char c : IntPart)
        if (IsDigit(c) && !(d.empty() && c == '0')) d += c;
    return d.empty() ? "0" : d;
}

} // namespace

// True only when the integer part has at least one separator, a first group of 1 to 3 digits,
// later groups of exactly 3 and a last group of 3. A fraction, all digits, is allowed only with
// Fraction. With '.' for thousands: "1.234.567" is true, "1234" false, "12.34" false.
bool GroupedNumber(const AnsiString& Value, bool Fraction) {
    const std::string v = Value.str();
    size_t i = !v.empty() && v[0] == '-' ? 1 : 0;
    int run = 0, groups = 0;
    for (; i < v.size() && v[i] != DS(); ++i) {
        if (IsDigit(v[i])) {
            ++run;
        } else if (v[i] == TS() && run >= 1 && (groups == 0 ? run <= 3 : run == 3)) {
            ++groups;
            run = 0;
        } else {
            return false;
        }
    }
    if (groups == 0 || run != 3) return false;
    if (i == v.size()) return true;
    if (!Fraction) return false;
    for (++i; i < v.size(); ++i)
        if (!IsDigit(v[i])) return false;
    return true;
}

// Negative Decimals give up to 15 significant digits, possibly with an exponent, and never
// grouping. Otherwise fixed places are used. Example with '.' for thousands and ',' for decimals:
// 1234.5, 2, grouped gives "1.234,50".
AnsiString FormatEditNumber(long double Value, int Decimals, bool Grouped) {
    std::string s;
    if (Decimals < 0) {
        s = FormatoC("%.15Lg", Value);
    } else {
        s = FormatoC("%.*Lf", Decimals, Value);
    }
    // The C locale's point becomes the regional separator; groups of three before it.
    const size_t point = s.find('.');
    std::string intPart = s.substr(0, point);
    std::string rest = point == std::string::npos ? std::string() : s.substr(point + 1);
    if (Grouped && Decimals >= 0) {
        std::string sign;
        if (!intPart.empty() && intPart[0] == '-') {
            sign = "-";
            intPart.erase(0, 1);
        }
        intPart = sign + GroupThousands(intPart);
    }
    if (point == std::string::npos) return AnsiString(intPart);
    return AnsiString(intPart + DS() + rest);
}

// Any other text returns false and leaves Result as it was. A thousand separator after the decimal
// separator, or a second decimal separator, refuses the text. Working on digits as text keeps long
// values exact.
bool FormatMoneyText(const AnsiString& Value, int Decimals, AnsiString& Result) {
    // Only a plain number: a sign, digits with thousand separators, one decimal separator.
    const std::string v = Value.str();
    size_t i = !v.empty() && v[0] == '-' ? 1 : 0;
    const bool negative = i == 1;
    std::string digits, fraction;
    bool point = false;
    for (; i < v.size(); ++i) {
        const char c = v[i];
        if (IsDigit(c))
            (point ? fraction : digits) += c;
        else if (c == DS() && !point)
            point = true;
        else if (c != TS() || point)
            return false;
    }
    if (digits.empty() && fraction.empty()) return false;
    digits = IntegerDigits(digits);
    // Places below zero keep the fraction as it is.
    if (Decimals < 0) Decimals = static_cast<int>(fraction.size());
    // The fraction padded or rounded half up to its places, the carry running into the
    // integer digits.
    const bool up = static_cast<int>(fraction.size()) > Decimals && fraction[Decimals] >= '5';
    fraction.resize(static_cast<size_t>(Decimals), '0');
    std::string all = digits + fraction;
    // The carry walks left through nines. With ',' decimal, "9,995" to 2 places gives all "999",
    // which becomes "1000", so digits "10" and fraction "00" give "10,00".
    for (size_t k = all.size(); up && k-- > 0;) {
        if (all[k] < '9') {
            ++all[k];
            break;
        }
        all[k] = '0';
        if (k == 0) all.insert(all.begin(), '1');
    }
    digits = all.substr(0, all.size() - fraction.size());
    fraction = all.substr(digits.size());
    // A value that rounds to all zeros loses its minus: "-0,001" to 2 places gives "0,00".
    const bool zero = all.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero ? "-" : "") + GroupThousands(digits);
    if (Decimals > 0) out += DS() + fraction;
    Result = AnsiString(out);
    return true;
}

namespace {

// The run-time's Val: the number of the valid leading part of a "." text, or 0.
double ValExt(const AnsiString& S) {
    // Reads the longest leading number with '.' as point, whatever the region: "12.5abc" gives
    // 12.5. Trim is needed because from_chars takes no leading spaces, and a leading '+' is
    // skipped by hand. Unreadable text leaves 0.
    const std::string t = S.Trim().str();
    double v = 0;
    const char* b = t.data();
    if (!t.empty() && t[0] == '+') ++b;
    std::from_chars(b, t.data() + t.size(), v);
    return v;
}

// from_chars leaves v unchanged when the number is out of range, so "99999999999" gives 0, as does
// unreadable text.
int ValLong(const AnsiString& S) {
    const std::string t = S.Trim().str();
    int v = 0;
    const char* b = t.data();
    if (!t.empty() && t[0] == '+') ++b;
    std::from_chars(b, t.data() + t.size(), v);
    return v;
}

} // namespace

// --- lookup settings and persistence ---

TLookupSettings::TLookupSettings()
    : displayList_(std::make_unique<TStringList>()), valueList_(std::make_unique<TStringList>()) {}

TLookupSettings::~TLookupSettings() = default;

// The two string lists are copied by content, each object keeping its own.
void TLookupSettings::Assign(TPersistent* Source) {
    auto* s = dynamic_cast<TLookupSettings*>(Source);
    if (!s) return TPersistent::Assign(Source);
    caseSensitive_ = s->caseSensitive_;
    color_ = s->color_;
    displayCount_ = s->displayCount_;
    displayList_->Assign(*s->displayList_);
    enabled_ = s->enabled_;
    history_ = s->history_;
    numChars_ = s->numChars_;
    valueList_->Assign(*s->valueList_);
    multi_ = s->multi_;
    separator_ = s->separator_;
}

void TPersistence::Assign(TPersistent* Source) {
    auto* s = dynamic_cast<TPersistence*>(Source);
    if (!s) return TPersistent::Assign(Source);
    enable_ = s->enable_;
    key_ = s->key_;
    section_ = s->section_;
    location_ = s->location_;
}

// --- life ---

TKavEdit::TKavEdit(TComponent* AOwner)
    : TCustomEdit(AOwner), lookup_(std::make_unique<TLookupSettings>()),
      persistence_(std::make_unique<TPersistence>()),
      canvases_(std::make_unique<WindowCanvases>(this)) {
    // The starting colours are remembered, and Init reads them again after loading.
    normalFontColor_ = GetFont()->GetColor();
    normalColor_ = TCustomEdit::GetColor();
    label_.Font->OnChange = [this](TObject* s) { LabelFontChanged(s); };
    if (!Designing()) {
        lookupWindow_ = new TListHintWindow(this);
        lookupWindow_->SetBounds(0, 0, 0, 0);
        lookupList_ = new TListBox(lookupWindow_);
        lookupList_->SetParent(lookupWindow_);
        lookupList_->SetAlign(alClient);
        lookupList_->SetStyle(lbOwnerDrawFixed);
        lookupList_->SetItemHeight(12);
        lookupList_->SetTabStop(true);
        lookupList_->SetBorderStyle(bsNone);
        lookupList_->SetTabOrder(0);
        lookupList_->OnKeyPress = [this](TObject* s, char& k) { ListKeyPress(s, k); };
        lookupList_->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
            ListMouseUp(s, b, sh, x, y);
        };
        // A selected row uses the highlight colours; the others use the lookup colour with window
        // text.
        lookupList_->OnDrawItem = [this](TWinControl*, int index, TRect rect,
                                         TOwnerDrawState state) {
            TCanvas* c = lookupList_->GetCanvas();
            const bool sel = state.Contains(odSelected);
            c->GetBrush()->SetColor(sel ? clHighlight : lookup_->GetColor());
            c->FillRect(rect);
            c->GetFont()->SetColor(sel ? clHighlightText : clWindowText);
            c->GetBrush()->SetStyle(bsClear);
            c->TextOut(rect.Left + 2, rect.Top, lookupList_->GetItems()->GetStrings(index));
        };
        lookupWindow_->SetListControl(lookupList_);
    }
}

TKavEdit::~TKavEdit() {
    // The settings go to their store before the window is gone (its WM_DESTROY cannot
    // reach this class from the base destructor).
    if (!Designing()) SavePersist();
    // The label is released after the settings are saved.
    label_.Release();
}

void TKavEdit::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomEdit::Notification(AComponent, Operation);
    // A removed component is dropped from the label, so no pointer to a freed control stays
    // behind.
    if (Operation == opRemove) label_.Forget(AComponent);
}

void TKavEdit::Loaded() {
    TCustomEdit::Loaded();
    if (!Designing()) Init();
    // A height stored by SetHeightEx during loading is applied again after the base and Init have
    // run.
    if (storedHeight_ > 0) SetBounds(GetLeft(), GetTop(), GetWidth(), storedHeight_);
    if (!Designing()) LoadPersist();
    label_.FollowEnabled(GetEnabled());
    if (label_.Label && GetParentFont()) label_.Label->SetFont(GetFont());
}

void TKavEdit::Init() {
    normalColor_ = TCustomEdit::GetColor();
    normalFontColor_ = GetFont()->GetColor();
    savedBorderStyle_ = GetBorderStyle();
    // flat_ is cleared first, so that SetFlat(true) starts from the non-flat state.
    if (flat_) {
        flat_ = false;
        SetFlat(true);
    }
    if (label_.Label) UpdateLabel();
    if (!GetEnabled()) {
        TCustomEdit::SetColor(disabledColor_);
    }
}

AnsiString TKavEdit::GetVersion() const {
    const int v = GetVersionNr();
    return IntToStr((v >> 24) & 0xFF) + "." + IntToStr((v >> 16) & 0xFF) + "." +
           IntToStr((v >> 8) & 0xFF) + "." + IntToStr(v & 0xFF);
}

// --- text model ---

AnsiString TKavEdit::GetText() const {
    AnsiString t = WindowText();
    // Prefix "$" and suffix " USD" on "$12 USD" give "12". A prefix that is not there is left in
    // the text.
    if (!prefix_.IsEmpty() && t.SubString(1, prefix_.Length()) == prefix_)
        t = t.SubString(prefix_.Length() + 1, t.Length());
    // Only a suffix that is there is taken off.
    if (!suffix_.IsEmpty() && t.Length() >= suffix_.Length() &&
        t.SubString(t.Length() - suffix_.Length() + 1, suffix_.Length()) == suffix_)
        t = t.SubString(1, t.Length() - suffix_.Length());
    return t;
}

void TKavEdit::SetText(const AnsiString& Value) {
    AnsiString v = Value;
    const bool numeric = editType_ == etNumeric || editType_ == etFloat || editType_ == etMoney ||
                         editType_ == etHex;
    // Numeric types never hold an empty text. With precision 2 for money and '.' for thousands,
    // "1234,5" becomes "1.234,50". Only text FormatMoneyText refuses goes through float
    // formatting.
    if (v.IsEmpty() && numeric) v = "0";
    if (precision_ > 0 && !v.IsEmpty()) {
        // A money value keeps every digit it is given, however long.
        if (editType_ == etMoney && !FormatMoneyText(v, precision_, v))
            v = FormatEditNumber(EStrToFloat(v), precision_, true);
        if (editType_ == etFloat) v = FormatEditNumber(EStrToFloat(v), precision_, false);
    }
    if (editType_ == etHex) v = UpperCase(v);
    SetWindowText(prefix_ + v + suffix_);
    // Clears modified, so setters that mean a user-visible change set it again afterwards.
    SetModified(false);
    if (showURL_) ApplyURL(TestURL());
}

long double TKavEdit::EStrToFloat(const AnsiString& S) const {
    double v = 0;
    // Thousand separators are removed before parsing, and text that cannot be parsed gives 0.
    if (!TryStrToFloat(StripThousands(S), v)) return 0;
    return v;
}

double TKavEdit::GetFloat() const {
    const AnsiString v = GetText();
    switch (editType_) {
    case etString:
        // A string type reads with '.' as point whatever the region, stopping at the first
        // unreadable character.
        return ValExt(v);
    case etNumeric:
    case etFloat:
        if (v.IsEmpty() || v == "-") return 0;
        return static_cast<double>(EStrToFloat(v));
    case etMoney: {
        if (v.IsEmpty()) return 0;
        AnsiString s = StripThousands(v);
        // A trailing decimal separator is dropped, so money typed as "12," reads 12. A lone "-"
        // reads 0.
        if (!s.IsEmpty() && s[s.Length()] == DS()) s = s.SubString(1, s.Length() - 1);
        if (s.IsEmpty() || s == "-") return 0;
        return static_cast<double>(EStrToFloat(s));
    }
    case etHex:
        return v.IsEmpty() ? 0 : HexToInt(v);
    default:
        return 0;
    }
}

void TKavEdit::SetFloat(double Value) {
    switch (editType_) {
    case etString:
    case etFloat:
        // Only the numeric type groups thousands here, and only with precision of 0 or more. Money
        // is grouped afterwards by AutoSeparators.
        SetText(FormatEditNumber(Value, precision_, false));
        break;
    case etNumeric:
        SetText(FormatEditNumber(Value, precision_, precision_ >= 0));
        break;
    case etMoney:
        SetText(FormatEditNumber(Value, precision_, false));
        AutoSeparators();
        break;
    case etHex:
        // The value is truncated toward zero before being written as hex.
        SetText(IntToHex(static_cast<long long>(std::trunc(Value)), 0));
        break;
    default:
        break;
    }
    // Set after SetText has cleared it, so a typed setter counts as a change.
    SetModified(true);
}

int TKavEdit::GetInt() const {
    const AnsiString v = GetText();
    switch (editType_) {
    case etFloat: {
        // The whole part of the number the edit holds, thousands and all.
        const double f = std::trunc(GetFloat());
        // NaN fails this comparison and also gives INT_MIN. Values past the top clamp: 3e10 gives
        // INT_MAX.
        if (!(f >= INT_MIN)) return INT_MIN;
        return f > INT_MAX ? INT_MAX : static_cast<int>(f);
    }
    // SetFloat groups the thousands of both: "1.234.567" is 1234567, not 1.
    case etNumeric:
    case etMoney:
        return ValLong(StripThousands(v));
    case etHex:
        return v.IsEmpty() ? 0 : HexToInt(v);
    default:
        return 0;
    }
}

void TKavEdit::SetInt(int Value) {
    switch (editType_) {
    case etNumeric:
    case etFloat:
        SetText(IntToStr(Value));
        break;
    case etMoney:
        SetText(IntToStr(Value));
        AutoSeparators();
        break;
    case etHex:
        SetText(IntToHex(Value, 0));
        break;
    default:
        break;
    }
    SetModified(true);
}

void TKavEdit::ListToRangeStr(TRangeList* List) {
    SetWindowText(List ? List->ToRangeStr() : AnsiString());
}

bool TKavEdit::RangeStrToList(TRangeList* List) const {
    return List && List->StrToList(GetText());
}

void TKavEdit::SetPrecision(short Value) {
    if (Value == precision_) return;
    // Only string, float and money take a precision. The text is rewritten from its value, or
    // reset to 0 when it does not read as a number.
    if (editType_ != etString && editType_ != etFloat && editType_ != etMoney) return;
    precision_ = Value;
    const TAutoType k = TextKind(GetText());
    if (k == atNumeric || k == atFloat)
        SetFloat(GetFloat());
    else
        SetFloat(0);
}

void TKavEdit::SetEditType(TKavEditType Value) {
    if (Value == editType_) return;
    editType_ = Value;
    // Password turns undo off and recreates an existing window, since CreateParams drops the
    // multi-line style for it.
    if (Value == etPassword) {
        SetPasswordChar('*');
        canUndo_ = false;
        if (HandleAllocated()) RecreateWnd();
    } else {
        SetPasswordChar(0);
    }
    const AnsiString v = GetText();
    const TAutoType k = TextKind(v);
    // A number grouped in threes is the same number in each of the numeric types.
    if (Value == etNumeric && k != atNumeric && !GroupedNumber(v, false)) SetInt(0);
    if ((Value == etFloat || Value == etMoney) && k >= atString && !GroupedNumber(v, true))
        SetFloat(0);
    if (Value == etHex && k != atNumeric && k != atHex) SetInt(0);
    // At design time a new float field gets 2 places.
    if (Designing() && Value == etFloat && precision_ == 0) SetPrecision(2);
}

void TKavEdit::SetPrefix(const AnsiString& Value) {
    // The bare value is read with the old prefix before the new one replaces it; SetSuffix does
    // the same.
    const AnsiString v = GetText();
    prefix_ = Value;
    SetWindowText(prefix_ + v + suffix_);
}

void TKavEdit::SetSuffix(const AnsiString& Value) {
    const AnsiString v = GetText();
    suffix_ = Value;
    SetWindowText(prefix_ + v + suffix_);
}

// A 1-based position in the window text, prefix included. Prefix "$" with "12,5" and ',' decimal
// gives 4. With no separator it is one past the end: "$12 USD" gives 8.
int TKavEdit::DecimalPos() const {
    const AnsiString v = GetText();
    const int p = v.Pos(AnsiString(std::string(1, DS())));
    if (p > 0) return prefix_.Length() + p;
    return v.Length() + prefix_.Length() + suffix_.Length() + 1;
}

int TKavEdit::FixedLength(const AnsiString& S) const {
    // One more than the count of integer characters without separators: "1.234,5" with '.'
    // thousands gives 5.
    const AnsiString s = StripThousands(S);
    const int p = s.Pos(AnsiString(std::string(1, DS())));
    return p > 0 ? p : s.Length() + 1;
}

void TKavEdit::AutoSeparators(bool Grouped) {
    AnsiString v = GetText();
    const int oldLen = v.Length();
    const int caret = GetSelStart();
    if (v.IsEmpty()) return;
    AnsiString sign;
    if (v[1] == '-') {
        sign = "-";
        v = v.SubString(2, v.Length());
    }
    AnsiString fraction;
    const int dp = v.Pos(AnsiString(std::string(1, DS())));
    if (dp > 0) fraction = v.SubString(dp, v.Length());
    // The integer digits as typed, regrouped as text: a long value keeps its digits.
    const std::string digits = IntegerDigits((dp > 0 ? v.SubString(1, dp - 1) : v).str());
    // Regrouping uses the text's digits, not a parsed value, so no digit is lost to rounding.
    const AnsiString intPart(autoThousandSeparator_ || Grouped ? GroupThousands(digits) : digits);
    const short saved = precision_;
    precision_ = 0;
    const AnsiString text = prefix_ + sign + intPart + fraction + suffix_;
    // Only the change notification this rewrite sends is swallowed; a rewrite made before
    // the window exists sends none, and the user's next change is reported.
    separatorsChanged_ = text != WindowText();
    SetWindowText(text);
    separatorsChanged_ = false;
    precision_ = saved;
    const int newLen = (sign + intPart + fraction).Length();
    // The caret shifts by the change in length: "1234" with the caret at 4 becomes "1.234" with
    // the caret at 5.
    SetSelStart(caret + (newLen - oldLen));
    SetSelLength(0);
}

void TKavEdit::RemoveAndRegroup(const std::function<void()>& Remove) {
    // Only money, or numeric text already holding a separator, is regrouped after a removal;
    // anything else just removes.
    const bool grouped =
        editType_ == etNumeric && GetText().Pos(AnsiString(std::string(1, TS()))) > 0;
    if (editType_ != etMoney && !grouped) return Remove();
    const AnsiString before = WindowText();
    const int selStart = GetSelStart(), selLength = GetSelLength();
    auto alive = Watch();
    Remove();
    if (alive.expired()) return;
    const AnsiString removed = WindowText();
    AutoSeparators(grouped);
    // The text before removal and its selection are kept for undo only when the removal changed
    // something.
    if (removed == before) return;
    regroupUndo_ = true;
    undoText_ = before;
    undoSelStart_ = selStart;
    undoSelLength_ = selLength;
}

void TKavEdit::SetAutoThousandSeparator(bool Value) {
    autoThousandSeparator_ = Value;
    if (editType_ == etMoney) AutoSeparators();
}

// --- states ---

void TKavEdit::SetVisible(bool Value) {
    TCustomEdit::SetVisible(Value);
    label_.FollowVisible(Value);
}

void TKavEdit::SetEnabledEx(bool Value) {
    const bool was = TCustomEdit::GetEnabled();
    TCustomEdit::SetEnabled(Value);
    // Nothing more happens while loading, at design time or when the state is unchanged.
    if (Loading() || Designing() || was == Value) return;
    if (Value) {
        SetColorEx(normalColor_);
    } else {
        // SetColorEx also overwrites normalColor_, so the colour shown before disabling is saved
        // first and put back after.
        const TColor remembered = TCustomEdit::GetColor();
        SetColorEx(disabledColor_);
        normalColor_ = remembered;
    }
    label_.FollowEnabled(Value);
}

void TKavEdit::SetColorEx(TColor Value) {
    TCustomEdit::SetColor(Value);
    normalColor_ = Value;
}

void TKavEdit::SetHeightEx(int Value) {
    // During loading the height is also kept for Loaded, which applies it again.
    if (Loading()) storedHeight_ = Value;
    SetHeight(Value);
}

void TKavEdit::SetDisabledColor(TColor Value) {
    disabledColor_ = Value;
    Invalidate();
}

void TKavEdit::SetFontColor(TColor Value) {
    GetFont()->SetColor(Value);
}

void TKavEdit::FontStyle(TFontStyle Style, bool On) {
    TFontStyles s = GetFont()->GetStyle();
    // Adds or removes one style and keeps the others.
    GetFont()->SetStyle(On ? (s << Style) : (s >> Style));
}

// --- the window ---

void TKavEdit::CreateParams(TCreateParams& Params) {
    TCustomEdit::CreateParams(Params);
    // The alignment flags exclude each other, so setting one clears the other.
    if (editType_ != etPassword) Params.Style |= ES_MULTILINE;
    if (editAlign_ == eaRight) Params.Style = (Params.Style & ~DWORD(ES_CENTER)) | ES_RIGHT;
    if (editAlign_ == eaCenter) Params.Style = (Params.Style & ~DWORD(ES_RIGHT)) | ES_CENTER;
}

void TKavEdit::CreateWnd() {
    TCustomEdit::CreateWnd();
    SetFlatRect(flat_);
    // A new window takes drops again.
    if (dropTargetRegistered_) {
        dropTargetRegistered_ = false;
        SetOleDropTarget(true);
    }
}

void TKavEdit::SetEditAlign(TEditAlign Value) {
    editAlign_ = Value;
    // The alignment takes effect only through CreateParams, so an existing window is recreated.
    if (!HandleAllocated()) return;
    RecreateWnd();
    SetWidth(GetWidth() + 1);
    SetWidth(GetWidth() - 1);
}

void TKavEdit::SetCanUndo(bool Value) {
    // Undo can never be on for a password edit.
    canUndo_ = Value && editType_ != etPassword;
    if (!HandleAllocated()) return;
    RecreateWnd();
    SetWidth(GetWidth() + 1);
    SetWidth(GetWidth() - 1);
}
