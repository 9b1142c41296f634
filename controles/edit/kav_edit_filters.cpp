// TKavEdit: what each type lets through of what is typed (WM_CHAR) and pasted (WM_PASTE).
// A refused character or paste simply does not happen: no beep, no message.

#include "controles/edit/kav_edit.h"

#include "plataforma/base/regional.h"
#include "plataforma/gui/input/keys.h"
#include "plataforma/gui/services/clipboard.h"

#include <cstdlib>
#include <string>

namespace {

// Compares plain byte ranges, so only '0' to '9' count as digits.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Only the ASCII letters count, so etAlphaNumeric refuses accented letters whether they are typed
// or pasted.
bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
// Searches the raw bytes of the string and gives false for an empty string.
bool Has(const AnsiString& s, char c) {
    return s.str().find(c) != std::string::npos;
}
// A sign is taken only in front of the number.
bool SignOnlyFirst(const AnsiString& s) {
    // The search starts at the second character, so only a leading '-' passes: "-12" gives true,
    // while "1-2" and "--1" give false.
    const size_t p = s.str().find('-', 1);
    return p == std::string::npos;
}

// These are the control codes for Backspace, Tab and Return as they arrive in WM_CHAR.
constexpr char kBack = 8, kTab = 9, kReturn = 13;

// Over a selection "-" replaces it only as the sign: at the value's start (At counted in the
// value), with no other "-" left in the value.
bool SignReplacesSelection(const AnsiString& Value, int At, int Length) {
    // Kept is the value with the selection cut out. For Value "-45" with At 0 and Length 1, kept
    // is "45", so the selected sign is replaced and the result is true. For "12" with At 1, At is
    // not 0, so the result is false.
    const AnsiString kept =
        Value.SubString(1, At) + Value.SubString(At + Length + 1, Value.Length());
    return At == 0 && !Has(kept, '-');
}

} // namespace

// The character goes to the base edit's own handling, which is the only way a character actually
// reaches the text. Every refusal below skips this call.
void TKavEdit::PassChar(TMessage& Message) {
    TCustomEdit::Dispatch(Message);
}

// The Tab keydown is posted only when FixedLength of the text exceeds lengthLimit_ and the caret
// sits exactly at lengthLimit_ with nothing selected. The base edit's modified flag is then copied
// through SetModified so the modified colours follow, and the lookup is refreshed.
void TKavEdit::CommonTail() {
    if (tabOnFullLength_ && lengthLimit_ > 0 && FixedLength(GetText()) > lengthLimit_ &&
        GetSelLength() == 0 && GetSelStart() == lengthLimit_ && HandleAllocated())
        PostMessage(GetHandle(), WM_KEYDOWN, VK_TAB, 0);
    if (TCustomEdit::GetModified()) SetModified(true);
    UpdateLookup();
}

void TKavEdit::SignToggle(int Caret) {
    const bool decimal = editType_ == etFloat || editType_ == etMoney;
    AnsiString v = GetText();
    const short saved = precision_;
    // For float and money values, precision_ is 0 while the text is rewritten and is restored at
    // the end.
    if (decimal) precision_ = 0;
    if (!v.IsEmpty() && v[1] == '-') {
        v = v.SubString(2, v.Length());
        SetWindowText(prefix_ + v + suffix_);
        // Removing the sign shifts the value left by one, so the caret moves back one but never
        // into the prefix. With prefix "$", text "-12" and Caret 3, the text becomes "$12" and the
        // caret goes to 2.
        const int caret = Caret > 0 && Caret > prefix_.Length() ? Caret - 1 : prefix_.Length();
        SetSelStart(caret);
        SetSelLength(0);
        if (decimal) SetModified(true);
    } else {
        SetWindowText(prefix_ + "-" + v + suffix_);
        // The inserted sign shifts everything after it by one, so the caret moves one to the
        // right.
        SetSelStart(Caret + 1);
        SetSelLength(0);
        SetModified(true);
    }
    precision_ = saved;
}

void TKavEdit::WMChar(TWMKey& Message) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    char ch = static_cast<char>(Message.CharCode);
    // Returning with Result 0 without calling PassChar is how a character is refused.
    auto drop = [&] { Message.Result = 0; };
    auto alive = Watch();

    // Return never reaches the edit. Ctrl+Return leaves with Result 1, and a plain Return only
    // raises OnKeyPress with a local copy, so a handler that changes the key has no effect here.
    if (ch == kReturn) {
        if (ctrl) {
            Message.Result = 1;
            return;
        }
        if (OnKeyPress) {
            char k = kReturn;
            OnKeyPress(this, k);
        }
        return drop();
    }
    if (ch == 27 && !canUndo_) return PassChar(Message);
    // These are the Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z control codes. They skip every filter, so
    // copy, paste, cut and undo reach their own messages.
    if (ctrl && (ch == 3 || ch == 22 || ch == 24 || ch == 26)) return PassChar(Message);
    const char ds = GetDecimalSeparator();
    const char ts = GetThousandSeparator();
    // A '.' whose KeyData carries the 0x400000 bit becomes the locale decimal separator, both for
    // the checks below and in the message the edit receives.
    if (excelStyleDecimalSeparator_ && ch == '.' && (Message.KeyData & 0x400000)) {
        ch = ds;
        Message.CharCode = static_cast<unsigned char>(ds);
    }
    const AnsiString value = GetText();
    const int selStart = GetSelStart(), selLen = GetSelLength();
    // With no selection, a Backspace at or before the end of the prefix would delete part of the
    // prefix, so it is refused.
    if (ch == kBack && !prefix_.IsEmpty() && selStart <= prefix_.Length() && selLen == 0)
        return drop();
    if (lengthLimit_ > 0 && FixedLength(value) > lengthLimit_ && selLen == 0 &&
        selStart < DecimalPos() && ch != kBack && ch != ds)
        return drop();
    // Computes the value as it would be after the Backspace, with the caret counted inside the
    // value. For value "1234" with the caret at 2 in the value, the result is "1" + "34" = "134".
    if (ch == kBack && lengthLimit_ > 0) {
        const int at = selStart - prefix_.Length();
        AnsiString after =
            selLen > 0 ? value.SubString(1, at) + value.SubString(at + selLen + 1, value.Length())
                       : value.SubString(1, at - 1) + value.SubString(at + 1, value.Length());
        if (FixedLength(after) - 1 > lengthLimit_) return drop();
    }
    // Ctrl+Return arrives as a line feed (code 10), which a one-line edit refuses.
    if (ch == 10 && ctrl) return drop();
    const bool numeric = editType_ == etNumeric || editType_ == etFloat || editType_ == etMoney;
    if (ch == '-' && numeric && !signed_) return drop();

    // Handlers run during PassChar can destroy the control, so CommonTail runs only if it still
    // exists. dropTail dispatches nothing, so it needs no such check.
    auto passTail = [&] {
        PassChar(Message);
        if (!alive.expired()) CommonTail();
    };
    auto dropTail = [&] {
        drop();
        CommonTail();
    };

    switch (editType_) {
    case etString:
    case etPassword:
        return passTail();
    case etAlphaNumeric:
        if (ch == kBack || ch == kTab || ch == kReturn || IsDigit(ch) || IsAsciiLetter(ch))
            return passTail();
        return dropTail();
    case etValidChars:
        // Unlike the other filtered types, Tab is not let through here unless validChars_ holds
        // it.
        if (ch == kBack || Has(validChars_, ch)) return passTail();
        return dropTail();
    case etUppercase:
    case etLowerCase: {
        const AnsiString one(std::string(1, ch));
        // The character is converted as a one-character string with the locale's case rules. The
        // converted character replaces the code only when the result is still a single character.
        const AnsiString conv = editType_ == etUppercase ? AnsiUpperCase(one) : AnsiLowerCase(one);
        if (conv.Length() == 1) Message.CharCode = static_cast<unsigned char>(conv[1]);
        return passTail();
    }
    case etMixedCase: {
        PassChar(Message);
        if (alive.expired()) return;
        // The caret where the character left it (Backspace included).
        const int caret = GetSelStart();
        // The whole value is rewritten after every character, so an earlier character can change
        // case as well.
        SetWindowText(prefix_ + MixedCase(GetText()) + suffix_);
        SetSelStart(caret);
        return CommonTail();
    }
    case etHex:
        if (ch == kBack || ch == kTab || ch == kReturn || ch == '-' || IsDigit(ch) ||
            (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f'))
            return passTail();
        return dropTail();
    case etRange: {
        const bool sep = ch == ',' || ch == '-' || ch == ';';
        if (sep) {
            const AnsiString w = WindowText();
            auto isSep = [](char c) { return c == ',' || c == '-' || c == ';'; };
            // w includes the prefix, and positions are 1-based, so w[selStart] is the character
            // before the caret and w[selStart + 1] is the one after it. For "1,5" with the caret
            // at 2, the character before is ',' and a second separator is refused.
            const bool before = selStart >= 1 && selStart <= w.Length() && isSep(w[selStart]);
            const bool after = selStart + 1 <= w.Length() && isSep(w[selStart + 1]);
            if (selStart <= prefix_.Length() || before || after) return drop();
            return passTail();
        }
        if (ch == kBack || ch == kTab || ch == kReturn || IsDigit(ch)) return passTail();
        return dropTail();
    }
    case etNumeric:
        // Without a selection, '-' toggles the sign wherever the caret is, and the character
        // itself never goes in.
        if (ch == '-' && selLen == 0) {
            SignToggle(selStart);
            drop();
            return CommonTail();
        }
        if (ch == '-') {
            if (!SignReplacesSelection(value, selStart - prefix_.Length(), selLen)) return drop();
            return passTail();
        }
        if (ch == kBack || ch == kTab || ch == kReturn || IsDigit(ch)) return passTail();
        // With either Control key held, any other character is passed through to the edit.
        if (GetKeyState(VK_LCONTROL) < 0 || GetKeyState(VK_RCONTROL) < 0) return passTail();
        return dropTail();
    case etFloat:
    case etMoney:
        break;
    }

    // --- etFloat and etMoney ---
    const bool isFloat = editType_ == etFloat;
    const AnsiString selText = GetSelText();
    if (isFloat) {
        // For a float value, ',' and '.' go in only when the locale uses them as the decimal or
        // the thousand separator.
        if (ch == ',' && ds != ',' && ts != ',') return drop();
        if (ch == '.' && ds != '.' && ts != '.') return drop();
        if (!(ch == kBack || ch == kTab || ch == kReturn || ch == ',' || ch == '-' || ch == '.' ||
              IsDigit(ch)))
            return dropTail();
    } else if (!(ch == kBack || ch == kTab || ch == kReturn || ch == '-' || IsDigit(ch) ||
                 ch == ds)) {
        return dropTail();
    }
    if (ch == ds) {
        if (isFloat) {
            // A second separator is refused unless the selection being replaced holds the existing
            // one, and any separator is refused when precision_ is 0. The caret then jumps just
            // past the existing separator.
            if (!Has(selText, ds) && (Has(value, ds) || precision_ == 0)) {
                drop();
                if (precision_ > 0) SelectAfterDecimal();
                return;
            }
        } else {
            // Typing the separator over the whole value starts again from zero.
            if (precision_ > 0 && !value.IsEmpty() && selLen == value.Length()) {
                SetText(AnsiString("0") + ds + "0");
                SelectAfterDecimal();
                return drop();
            }
            if (Has(value, ds) || precision_ == 0) return drop();
        }
    }
    // For a float value where ',' is not the thousand separator, it is refused when the value
    // already has one that the selection does not cover.
    if (isFloat && ch == ',' && Has(value, ',') && !Has(selText, ',') && ts != ',') return drop();
    const int c0 = selStart - prefix_.Length();
    // The key is accepted only when the nearest thousand separator is exactly 3 characters from
    // the caret. After each separator is found, c is rebased into the rest of the text. For
    // "1.234" with '.' as the separator and c0 5, p is 2 and d is 3, so the key passes. With c0 4,
    // d is 2, so the key is refused.
    if ((ch == ts || ch == ds) && Has(value, ts)) {
        int c = c0;
        int smallest = value.Length();
        AnsiString rest = value;
        for (;;) {
            const int p = rest.Pos(AnsiString(std::string(1, ts)));
            if (p == 0) break;
            const int d = std::abs(p - c);
            if (d < smallest) smallest = d;
            if (d < 3) return drop();
            if (p < c) c -= p;
            rest = rest.SubString(p + 1, rest.Length());
        }
        if (smallest >= 4) return drop();
    }
    if (precision_ > 0) {
        const int dp = value.Pos(AnsiString(std::string(1, ds)));
        // The value counts as full when the caret is past the separator and the decimals already
        // reach precision_. For precision 2, value "1.50" and c0 2, the test is 2<=2, dp 2<=2 and
        // 4-2>=2, so it is full. Typing '7' then selects the '5' and overwrites it, giving "1.70".
        const bool full = value.Length() - c0 <= precision_ && dp > 0 && dp <= c0 &&
                          value.Length() - dp >= precision_;
        if (full && (IsDigit(ch) || ch == ds) && selLen == 0) {
            if (ch == ds) return drop();
            if (c0 == value.Length()) return drop();
            SetSelLength(1);
        }
    }
    // A separator typed into an empty value gives "0" plus the separator, with the caret placed
    // after them.
    if (ch == ds && value.IsEmpty() && selStart == 0) {
        SetWindowText(prefix_ + "0" + AnsiString(std::string(1, ds)) + suffix_);
        SetSelStart(prefix_.Length() + 2);
        SetModified(true);
        return drop();
    }
    if (ch == '-' && selLen == 0) {
        SignToggle(selStart);
        return drop();
    }
    if (ch == '-' && !SignReplacesSelection(value, c0, selLen)) return drop();
    PassChar(Message);
    if (alive.expired()) return;
    // A money value has its groups rebuilt after each character. This is skipped when the value is
    // empty or just "-", or when the decimal separator was the key.
    if (!isFloat) {
        const AnsiString now = GetText();
        if (!now.IsEmpty() && now != "-" && ch != ds) {
            if (TCustomEdit::GetModified()) SetModified(true);
            AutoSeparators();
        }
    }
    CommonTail();
}

void TKavEdit::WMPaste(TMessage&) {
    if (GetReadOnly()) return;
    // The message never goes to the base edit, so the base paste does not happen. Text passes only
    // through InsertFiltered, and a clipboard without text just refreshes the lookup.
    if (!Clipboard()->HasFormat(CF_TEXT)) return UpdateLookup();
    InsertFiltered(Clipboard()->GetAsText(), true);
}

// Builds the value with the inserted text and checks it against the type, setting the text only
// when it passes. A false result comes before any SetText. OnClipboardPaste is raised only when
// Paste is true.
bool TKavEdit::InsertFiltered(AnsiString clip, bool Paste) {
    {
        // One line: the edit holds a single line.
        const size_t end = clip.str().find_first_of("\r\n");
        if (end != std::string::npos) clip = AnsiString(clip.str().substr(0, end));
    }
    const AnsiString value = GetText();
    const int selLen = GetSelLength();
    // The position is counted in the value without the prefix and clamped to the value. With
    // prefix "$" and SelStart 0, it comes out as 0 instead of -1.
    const int at = std::max(0, std::min(GetSelStart() - prefix_.Length(), value.Length()));
    const AnsiString newValue =
        value.SubString(1, at) + clip + value.SubString(at + selLen + 1, value.Length());
    if (Paste && OnClipboardPaste) {
        bool allow = true;
        OnClipboardPaste(this, newValue, allow);
        if (!allow) return false;
    }
    // Text longer than GetMaxLength is refused as a whole; it is never cut short.
    if (GetMaxLength() > 0 && clip.Length() + value.Length() - selLen > GetMaxLength())
        return false;
    const char ds = GetDecimalSeparator();
    switch (editType_) {
    case etString:
    case etPassword:
        SetText(newValue);
        break;
    case etUppercase:
        SetText(AnsiUpperCase(newValue));
        break;
    case etLowerCase:
        SetText(AnsiLowerCase(newValue));
        break;
    case etMixedCase:
        SetText(MixedCase(newValue));
        break;
    case etNumeric:
        // Plain digits, or digits grouped in threes as the integer edit shows a value.
        if ((TextKind(newValue) != atNumeric && !GroupedNumber(newValue, false)) ||
            !SignOnlyFirst(newValue) || (!signed_ && Has(newValue, '-')))
            return false;
        SetText(newValue);
        SetModified(true);
        break;
    case etFloat:
    case etMoney: {
        const TAutoType k = TextKind(newValue);
        // With precision_ 0, pasted text that holds the decimal separator is refused.
        if ((k != atNumeric && k != atFloat) || (precision_ == 0 && Has(clip, ds)) ||
            !SignOnlyFirst(newValue) || (!signed_ && Has(newValue, '-')))
            return false;
        SetText(newValue);
        // A money value is regrouped from its digits, which a double would not all keep.
        if (editType_ == etMoney)
            AutoSeparators();
        else
            SetFloat(GetFloat());
        SetModified(true);
        break;
    }
    case etAlphaNumeric:
        for (char c : clip.str())
            if (!IsDigit(c) && !IsAsciiLetter(c)) return false;
        SetText(newValue);
        SetModified(true);
        break;
    case etValidChars:
        for (char c : clip.str())
            if (!Has(validChars_, c)) return false;
        SetText(newValue);
        SetModified(true);
        break;
    case etRange:
    case etHex:
        // Range and hex edits never accept pasted or dropped text.
        return false;
    }
    // A money value longer than 3 characters ends up fully selected. Otherwise, without a
    // selection the caret goes after the inserted text, and with one the inserted text is
    // selected. For prefix "$", at 2 and clip "45", the caret goes to 5.
    if (editType_ == etMoney && GetText().Length() > 3) {
        SelectAll();
    } else if (selLen == 0) {
        SetSelStart(prefix_.Length() + at + clip.Length());
        SetSelLength(0);
    } else {
        SetSelStart(prefix_.Length() + at);
        SetSelLength(clip.Length());
    }
    switch (editType_) {
    case etString:
    case etUppercase:
    case etMixedCase:
    case etLowerCase:
    case etPassword:
        SetModified(true);
        break;
    default:
        break;
    }
    UpdateLookup();
    return true;
}
