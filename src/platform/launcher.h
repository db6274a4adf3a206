// Modal dialogs built from a template of controls, for the launcher that
// runs before the game window exists. The game describes the dialog and
// writes its dialog procedure; a backend builds the controls, delivers the
// messages to the procedure and lets it reach the controls through
// DialogControls, so that the procedure's logic needs no window system.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

enum class ControlKind : uint8_t {
    ListBox,            // lines of text, one selectable, scrolls vertically
    GroupBox,           // a labelled frame around other controls
    StaticText,         // a left-aligned label
    RadioButton,        // automatic: checking one unchecks the others of its group
    CheckBox,           // automatic: a click toggles it
    DefaultPushButton,  // Enter presses it
    PushButton,
};

// Control ids of the template's buttons that end a dialog. Escape presses
// the cancel id, closing the window sends DialogMessage::Close.
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;
// Id of controls that nothing addresses (labels, frames).
constexpr int kNoControlId = -1;

// One control, its position and size in dialog units (a quarter of the
// average character width across, an eighth of the character height down).
struct DialogControl {
    int id;
    ControlKind kind;
    const char* text;  // UTF-8; nullptr for none
    int x, y, width, height;
    bool tabStop;      // reachable with Tab
    bool startsGroup;  // begins a new group (radio buttons group until the next one)
};

struct DialogTemplate {
    const char* title;   // window title, UTF-8
    int width, height;   // client size in dialog units
    const DialogControl* controls;  // in template order (also the keyboard order)
    size_t controlCount;
};

enum class DialogMessage : uint8_t {
    InitDialog,  // the controls exist, the dialog is not shown yet
    Paint,       // the client area is being drawn: PaintBitmapFile works now
    Command,     // a button was pressed: wParam is its id
    Close,       // the user closed the window
    Destroy,     // the dialog is going away (after it was ended)
};

// What a dialog procedure may do with its dialog's controls.
class DialogControls {
public:
    virtual ~DialogControls() = default;
    // Inserts a line into the list box at index (0 first); an index past the
    // end appends. Lines are not sorted.
    virtual void InsertListLine(int listId, int index, const char* text) = 0;
    // Checks or unchecks a radio button or check box. Checking a radio button
    // unchecks the others of its group; a group whose checked button is
    // unchecked keeps none checked.
    virtual void SetButtonChecked(int buttonId, bool checked) = 0;
    virtual bool IsButtonChecked(int buttonId) const = 0;
    // Ends the dialog once the current message has been handled; the result
    // is what RunDialog returns.
    virtual void EndDialog(intptr_t result) = 0;
    // During DialogMessage::Paint only: loads a Windows bitmap file and copies
    // width x height pixels from its top-left corner to (x, y) of the client
    // area, in pixels. False (and nothing drawn) when the file cannot be read.
    virtual bool PaintBitmapFile(const char* path, int width, int height, int x, int y) = 0;
};

// Returns true when it handled the message.
using DialogProc = bool (*)(DialogControls* dialog, DialogMessage message, uintptr_t wParam, intptr_t lParam);

// Shows the dialog modally and returns the result its procedure passed to
// EndDialog, or -1 when no dialog can be shown (no display; the reason has
// been written to standard error). When it returns, the dialog has left the
// screen.
intptr_t RunDialog(const DialogTemplate& dialogTemplate, DialogProc proc);

}  // namespace plat
