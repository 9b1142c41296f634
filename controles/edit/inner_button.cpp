/*
 * Helpers for edits that hold a button inside their right edge. They measure two font heights for
 * a minimum height, place the button, raise a height that is too small, and refuse editing
 * messages while the editor is locked. FitInnerButton returns false after raising the height, so
 * placing the button is left to a later call.
 */
#include "controles/edit/inner_button.h"

#include "plataforma/gui/painting/canvas.h"
#include "plataforma/gui/painting/control_canvas.h"
#include "plataforma/gui/painting/font.h"
#include "plataforma/gui/painting/gdi.h"
#include "plataforma/gui/widgets/edit.h"
#include "plataforma/gui/widgets/edit_commands.h"

#include <algorithm>

void EditFontHeights(TCustomEdit* Edit, int& Own, int& Smaller) {
    TControlCanvas canvas;
    canvas.SetControl(Edit);
    TFont systemFont;
    canvas.SetFont(&systemFont);
    // Both metrics come from the same canvas handle. sys is read while a fresh TFont is selected
    // and own after the edit's font replaces it, so the order of the two reads matters.
    TEXTMETRIC sys{}, own{};
    GetTextMetrics(canvas.GetHandle(), &sys);
    canvas.SetFont(Edit->GetFont());
    GetTextMetrics(canvas.GetHandle(), &own);
    Own = own.tmHeight;
    Smaller = std::min(sys.tmHeight, own.tmHeight);
}

void PlaceInsideRightEdge(TCustomEdit* Edit, TControl* Button) {
    const int w = Button->GetWidth(), W = Edit->GetWidth(), H = Edit->GetHeight();
    if (Edit->GetCtl3D()) {
        // Example with the 3D look and a single border: a 20-wide button in an edit 100 by 24 gets
        // left 75, top 0 and height 19.
        const int d = Edit->GetBorderStyle() == bsSingle ? 5 : 1;
        Button->SetBounds(W - w - d, 0, w, H - d);
    } else {
        Button->SetBounds(W - w, 1, w, H - 3);
    }
}

bool FitInnerButton(TCustomEdit* Edit, int MinHeight, TControl* Button) {
    if (Edit->GetHeight() < MinHeight) {
        Edit->SetHeight(MinHeight);
        return false;
    }
    if (!Button) return false;
    PlaceInsideRightEdge(Edit, Button);
    return true;
}

bool LockedEditorRequest(TCustomEdit* Edit, EditBackend* Backend, TMessage& Message) {
    switch (Message.Msg) {
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        // Result 0 together with true tells the caller the message is handled, so the base edit
        // never applies the change.
        Message.Result = 0;
        return true;
    case WM_CONTEXTMENU:
        if (Backend) {
            EditRules rules;
            rules.readOnly = true;
            ShowEditMenu(Edit, *Backend, rules, Message.LParam);
        }
        return true;
    default:
        return false;
    }
}
