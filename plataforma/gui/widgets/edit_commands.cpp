/*
 * Carries out the standard text-editing behaviour for edit controls described by an EditBackend
 * and an EditRules: typed characters, clipboard keys and messages, clearing, undo, the context
 * menu and text queries. EditInputRequest routes each message to the matching function, and the
 * rules (read-only, multi-line, wide, maximum length, case, password character) decide in each
 * what is allowed. Length checks always count the selection as replaced, and a refused character
 * that would pass the limit beeps. Accepted typed characters go back through the Insert callback,
 * possibly rewritten to another case or to CR, while pastes, cuts and clears go straight to the
 * backend.
 */
#include "plataforma/gui/widgets/edit_commands.h"

#include "plataforma/gui/kernel/qt_bridge.h"
#include "plataforma/gui/kernel/screen.h"
#include "plataforma/gui/services/clipboard.h"
#include "plataforma/gui/widgets/edit_backend.h"

#include <algorithm>
#include <cstring>

namespace {

// Converts in place; any case other than upper or lower leaves Text untouched.
void ApplyCase(AnsiString& Text, TEditCharCase charCase) {
    if (charCase == ecUpperCase) Text = AnsiUpperCase(Text);
    if (charCase == ecLowerCase) Text = AnsiLowerCase(Text);
}

// Whether n more characters fit in the limit; a beep when not.
bool Fits(EditBackend& edit, const EditRules& rules, int n) {
    // A maxLength of zero or less means no limit at all.
    if (rules.maxLength <= 0) return true;
    int s = 0, e = 0;
    edit.GetSel(s, e);
    // The selection counts as removed, since the new text replaces it: with maxLength 10, length 9
    // and two characters selected, two more fit (9 - 2 + 2 = 9).
    if (edit.Length() - (e - s) + n <= rules.maxLength) return true;
    MessageBeep(0);
    return false;
}

// Upper or lower case of a wide text, as the edit's CharCase asks.
QString CasedWide(QString t, TEditCharCase charCase) {
    if (charCase == ecUpperCase) return t.toUpper();
    if (charCase == ecLowerCase) return t.toLower();
    return t;
}

// A character above the code page's range typed into a wide window.
bool WideCharDefault(EditBackend& Edit, const EditRules& Rules, TMessage& Message) {
    // WParam holds a whole code point here; values past U+10FFFF and lone surrogate code points
    // are refused, as is any typing into a read-only edit.
    const char32_t u = static_cast<char32_t>(Message.WParam);
    if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF) || Rules.readOnly) return false;
    // A character above U+FFFF takes two units, which the limit never splits.
    if (!Fits(Edit, Rules, u > 0xFFFF ? 2 : 1)) return false;
    if (Rules.charCase != ecNormal) {
        // Casing goes through a one-character QString; when the mapping yields more than one code
        // point the character is kept as typed.
        const QList<uint> cased = CasedWide(QString::fromUcs4(&u, 1), Rules.charCase).toUcs4();
        if (cased.size() == 1) Message.WParam = cased.front();
    }
    return true;
}

// The clipboard's text, Unicode or Windows-1252.
WideString ClipboardText(bool wide) {
    if (!wide) return WideString(Clipboard()->GetAsText());
    const std::string b = Clipboard()->GetBuffer(CF_UNICODETEXT);
    // The raw CF_UNICODETEXT bytes are read as UTF-16 units; an odd trailing byte is dropped by
    // the halving.
    std::u16string t(b.size() / 2, u'\0');
    std::memcpy(t.data(), b.data(), t.size() * 2);
    // The text ends at the first NUL; with none, find returns npos and min keeps the whole buffer.
    t.resize(std::min(t.size(), t.find(u'\0')));
    return WideString(std::move(t));
}

} // namespace

// Returns true when the character in Message is to be inserted, possibly after WParam is
// rewritten; false means it was handled here or refused. Codes above 0xFF reach the wide path only
// for wide edits.
bool EditCharDefault(TWinControl* Control, EditBackend& Edit, const EditRules& Rules,
                     TMessage& Message) {
    if (Message.WParam > 0xFF) return Rules.wide && WideCharDefault(Edit, Rules, Message);
    const unsigned char ch = static_cast<unsigned char>(Message.WParam);
    switch (ch) {
    case 1: // Ctrl+A
        Control->Perform(EM_SETSEL, 0, -1);
        return false;
    // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z are sent as the matching messages to the control itself,
    // so a control that handles those messages its own way gets its own behaviour; none of them
    // inserts a character.
    case 3:
        Control->Perform(WM_COPY, 0, 0);
        return false;
    case 22:
        Control->Perform(WM_PASTE, 0, 0);
        return false;
    case 24:
        Control->Perform(WM_CUT, 0, 0);
        return false;
    case 26:
        Control->Perform(WM_UNDO, 0, 0);
        return false;
    // Backspace is passed on unless the edit is read-only, with no length check.
    case 8:
        return !Rules.readOnly;
    // Tab goes in only in a multi-line edit, where it counts as one character of the limit.
    case 9:
        return Rules.multiLine && !Rules.readOnly && Fits(Edit, Rules, 1);
    case 10:
    case 13:
        // A line break is two characters.
        if (!Rules.multiLine || Rules.readOnly || !Fits(Edit, Rules, 2)) return false;
        // LF and CR are both handed on as CR.
        Message.WParam = 13;
        return true;
    default:
        // Any other control code below 32, Escape for one, is dropped.
        if (ch < 32 || Rules.readOnly || !Fits(Edit, Rules, 1)) return false;
        if (Rules.charCase != ecNormal) {
            AnsiString c(static_cast<char>(ch));
            ApplyCase(c, Rules.charCase);
            // AnsiString indexing starts at 1, so c[1] is the single converted character.
            Message.WParam = static_cast<unsigned char>(c[1]);
        }
        return true;
    }
}

// Shift+Insert pastes, Ctrl+Insert copies and Shift+Delete cuts; with both modifiers held or
// neither, nothing matches and false lets the key go on. GetKeyState is negative while a key is
// down.
bool EditClipboardKey(TWinControl* Control, WORD Key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    UINT msg = 0;
    if (Key == VK_INSERT && shift && !ctrl) msg = WM_PASTE;
    if (Key == VK_INSERT && ctrl && !shift) msg = WM_COPY;
    if (Key == VK_DELETE && shift && !ctrl) msg = WM_CUT;
    if (msg == 0) return false;
    Control->Perform(msg, 0, 0);
    return true;
}

void EditPaste(EditBackend& Edit, const EditRules& Rules) {
    // Paste needs CF_TEXT on the clipboard even for a wide edit, whose text is then read from
    // CF_UNICODETEXT.
    if (Rules.readOnly || !Clipboard()->HasFormat(CF_TEXT)) return;
    std::u16string t = ClipboardText(Rules.wide).str();
    // A single line takes the clipboard's first line.
    if (!Rules.multiLine) t.resize(std::min(t.size(), t.find_first_of(u"\r\n")));
    int s = 0, e = 0;
    Edit.GetSel(s, e);
    if (Rules.maxLength > 0) {
        // room is what the limit leaves once the selection is replaced; a longer text beeps and is
        // cut to it, and with no room nothing is pasted.
        const int room = Rules.maxLength - (Edit.Length() - (e - s));
        if (room < static_cast<int>(t.size())) {
            MessageBeep(0);
            if (room <= 0) return;
            // The cut never leaves half a surrogate pair.
            size_t n = static_cast<size_t>(room);
            // Example: with room 3 and a text of two letters followed by a surrogate pair, t[2] is
            // a high surrogate, so only the two letters are kept.
            if (t[n - 1] >= 0xD800 && t[n - 1] <= 0xDBFF) --n;
            t.resize(n);
        }
    }
    // An empty text still replaces a selection, deleting it; with no selection there is nothing to
    // do.
    if (t.empty() && s == e) return;
    if (Rules.wide) {
        // A wide edit gets the whole string cased through Qt; the narrow branch below converts to
        // ANSI first and cases there.
        Edit.ReplaceSelWide(WideFromQString(CasedWide(ToQString(WideString(t)), Rules.charCase)));
        return;
    }
    AnsiString a = WideString(t).ToAnsiString();
    ApplyCase(a, Rules.charCase);
    Edit.ReplaceSel(a);
}

// Copies the selection and, for Cut on an editable control, deletes it afterwards; a password edit
// neither copies nor cuts, as the return comes before both.
void EditCopy(EditBackend& Edit, const EditRules& Rules, bool Cut) {
    // A password is never copied.
    if (Rules.passwordChar != 0) return;
    int s = 0, e = 0;
    Edit.GetSel(s, e);
    if (s == e) return;
    if (Rules.wide) {
        // Selection offsets are 0-based and SubString is 1-based, hence s + 1; the byte count
        // given includes the terminating NUL.
        const std::u16string t = Edit.WideText().SubString(s + 1, e - s).str();
        Clipboard()->SetBuffer(CF_UNICODETEXT, t.c_str(),
                               static_cast<int>((t.size() + 1) * sizeof(char16_t)));
    } else {
        Clipboard()->SetAsText(Edit.Text().SubString(s + 1, e - s));
    }
    // A read-only edit still copies on cut but keeps its text.
    if (Cut && !Rules.readOnly) Edit.ReplaceSel("");
}

void EditClear(EditBackend& Edit, const EditRules& Rules) {
    int s = 0, e = 0;
    Edit.GetSel(s, e);
    if (!Rules.readOnly && s != e) Edit.ReplaceSel("");
}

void ShowEditMenu(TWinControl* Control, EditBackend& Edit, const EditRules& Rules, LPARAM Point) {
    TPoint p;
    // An LPARAM of -1 means the menu was asked for from the keyboard, with no pointer position, so
    // it opens at the centre of the client area in screen coordinates.
    if (Point == -1) {
        TRect r = Control->GetClientRect();
        p = Control->ClientToScreen({r.Width() / 2, r.Height() / 2});
    } else {
        p = {GET_X_LPARAM(Point), GET_Y_LPARAM(Point)};
    }
    int s = 0, e = 0;
    Edit.GetSel(s, e);
    StandardEditMenuState st;
    // A control that keeps its own undo (a regrouped number) answers EM_CANUNDO itself.
    st.canUndo = Edit.CanUndo() || Control->Perform(EM_CANUNDO, 0, 0) != 0;
    st.hasSelection = s != e;
    st.readOnly = Rules.readOnly;
    st.canPaste = Clipboard()->HasFormat(CF_TEXT);
    // Select All is offered only when some text is not yet selected: length 5 with 0..5 selected
    // disables it.
    st.canSelectAll = Edit.Length() > 0 && (e - s) < Edit.Length();
    ShowStandardEditMenu(Control, p, st);
}

// Undoes through the backend only; EditInputRequest puts the bool into WM_UNDO's Result.
bool EditUndo(EditBackend& Edit, const EditRules& Rules) {
    if (!Edit.CanUndo() || Rules.readOnly) return false;
    Edit.Undo();
    return true;
}

// Returns true when the message was consumed. WM_CHAR is always consumed, refused or not, with
// Insert called only for an accepted character; WM_KEYDOWN is consumed only for a clipboard key,
// so other keys keep their default handling.
bool EditInputRequest(TWinControl* Control, EditBackend& Edit, const EditRules& Rules,
                      TMessage& Message, const std::function<void(TMessage&)>& Insert) {
    switch (Message.Msg) {
    case WM_CHAR:
        if (EditCharDefault(Control, Edit, Rules, Message)) Insert(Message);
        return true;
    case WM_KEYDOWN:
        return EditClipboardKey(Control, static_cast<WORD>(Message.WParam));
    case WM_PASTE:
        EditPaste(Edit, Rules);
        return true;
    case WM_COPY:
    case WM_CUT:
        EditCopy(Edit, Rules, Message.Msg == WM_CUT);
        return true;
    case WM_CLEAR:
        EditClear(Edit, Rules);
        return true;
    case WM_UNDO:
        Message.Result = EditUndo(Edit, Rules);
        return true;
    case WM_CONTEXTMENU:
        ShowEditMenu(Control, Edit, Rules, Message.LParam);
        return true;
    default:
        return false;
    }
}

// WM_GETTEXTLENGTH gets the length; any other message is answered as a copy into the buffer in
// LParam, whose size with terminator is in WParam. With WParam 4 and text "hello", three
// characters and a NUL are written and Result is 3.
void AnswerTextRequest(const AnsiString& Text, TMessage& Message) {
    if (Message.Msg == WM_GETTEXTLENGTH) {
        Message.Result = Text.Length();
        return;
    }
    char* buf = reinterpret_cast<char*>(Message.LParam);
    // A null buffer or a zero size copies nothing.
    if (!buf || Message.WParam == 0) {
        Message.Result = 0;
        return;
    }
    const size_t n = std::min<size_t>(Message.WParam - 1, static_cast<size_t>(Text.Length()));
    std::memcpy(buf, Text.c_str(), n);
    buf[n] = '\0';
    Message.Result = static_cast<LRESULT>(n);
}

// Msg must fill two DWORDs through the pointers in WParam and LParam, as EM_GETSEL does; Perform
// is not const, hence the const_cast.
void PerformGetSel(const TWinControl* Control, UINT Msg, int& Start, int& End) {
    DWORD start = 0, end = 0;
    const_cast<TWinControl*>(Control)->Perform(Msg, reinterpret_cast<WPARAM>(&start),
                                               reinterpret_cast<LPARAM>(&end));
    Start = static_cast<int>(start);
    End = static_cast<int>(end);
}
