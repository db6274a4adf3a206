// A dialog nobody looks at, answered at once: the headless backend's
// launcher, and the real game's when a demo plays without it.
#include <map>
#include <string>
#include <vector>

#include "platform/common/demo_internal.h"
#include "platform/common/termination.h"

namespace plat::common {

namespace {

// Stands in for a dialog window by keeping its button states in memory and driving the dialog
// procedure with the messages a user would cause. RunAnsweredDialog sends InitDialog and Paint,
// applies the preset choices through the same checking code the procedure uses, then sends one
// closing message and Destroy. The procedure answers by calling back into the object, and its
// EndDialog call supplies the result. The template is held by reference, so it must outlive the
// dialog.
class AnsweredDialog final : public DialogControls {
public:
    explicit AnsweredDialog(const DialogTemplate& t) : template_(t) {
        int group = 0;
        for (size_t i = 0; i < t.controlCount; ++i) {
            // Groups are numbered by position: startsGroup flags of false, true, false, true give
            // groups 0, 1, 1, 2.
            const DialogControl& c = t.controls[i];
            if (c.startsGroup) ++group;
            group_[c.id] = group;
        }
    }

    void InsertListLine(int, int index, const char* text) override {
        std::string line = text != nullptr ? text : "";
        if (index < 0 || static_cast<size_t>(index) > lines_.size())
            lines_.push_back(line);
        else
            lines_.insert(lines_.begin() + index, line);
    }
    void SetButtonChecked(int id, bool checked) override {
        const DialogControl* c = Find(id);
        if (c == nullptr) return;
        // The clearing must come first, because it also unchecks this button; the next line then
        // sets it.
        if (checked && c->kind == ControlKind::RadioButton) UncheckGroup(id);
        checked_[id] = checked;
    }
    bool IsButtonChecked(int id) const override {
        // A control that was never set has no entry and reads as unchecked.
        auto it = checked_.find(id);
        return it != checked_.end() && it->second;
    }
    void EndDialog(intptr_t result) override {
        // Only records the end; the caller tests Ended() before each further step, and a second
        // call replaces the result.
        ended_ = true;
        result_ = result;
    }
    bool PaintBitmapFile(const char* path, int, int, int, int) override {
        return path != nullptr && PathExists(path);
    }

    // The user clicks the radio button or check box with this label.
    void Click(const char* label) {
        for (size_t i = 0; i < template_.controlCount; ++i) {
            const DialogControl& c = template_.controls[i];
            // The first control with a matching label ends the search, even if it is of a kind
            // that cannot be checked.
            if (c.text == nullptr || std::string(c.text) != label) continue;
            if (c.kind == ControlKind::RadioButton) SetButtonChecked(c.id, true);
            if (c.kind == ControlKind::CheckBox) SetButtonChecked(c.id, !IsButtonChecked(c.id));
            return;
        }
    }
    bool Ended() const { return ended_; }
    intptr_t Result() const { return result_; }

private:
    const DialogControl* Find(int id) const {
        for (size_t i = 0; i < template_.controlCount; ++i)
            if (template_.controls[i].id == id) return &template_.controls[i];
        return nullptr;
    }
    void UncheckGroup(int id) {
        int group = group_[id];
        for (size_t i = 0; i < template_.controlCount; ++i) {
            const DialogControl& c = template_.controls[i];
            if (c.kind == ControlKind::RadioButton && group_[c.id] == group) checked_[c.id] = false;
        }
    }

    const DialogTemplate& template_;
    std::map<int, int> group_;
    std::map<int, bool> checked_;
    std::vector<std::string> lines_;
    bool ended_ = false;
    intptr_t result_ = 0;
};

}  // namespace

intptr_t RunAnsweredDialog(const DialogTemplate& dialogTemplate, DialogProc proc, const DialogAnswer* answer,
                           int screenMode, bool closeInstead, bool cancelInstead) {
    if (proc == nullptr) return 0;
    AnsweredDialog dialog(dialogTemplate);
    proc(&dialog, DialogMessage::InitDialog, 0, 0);
    if (!dialog.Ended()) proc(&dialog, DialogMessage::Paint, 0, 0);
    // A negative mode leaves the choice made during InitDialog; 1 picks full screen and any other
    // value the window.
    if (!dialog.Ended() && screenMode >= 0) dialog.Click(screenMode == 1 ? "FullScreen" : "Window");
    // Applied after the mode click, so these settings win; among radio buttons of one group the
    // last one checked stays.
    if (!dialog.Ended() && answer != nullptr)
        for (const DialogAnswer::Setting& s : answer->settings) dialog.SetButtonChecked(s.id, s.checked);
    // Closing takes precedence over cancelling, and cancelling over OK.
    if (!dialog.Ended()) {
        // A termination signal that came before the click closes the
        // dialog, as it closes the real one.
        if (closeInstead || TakeTerminationRequest())
            proc(&dialog, DialogMessage::Close, 0, 0);
        else if (cancelInstead || (answer != nullptr && answer->cancel))
            proc(&dialog, DialogMessage::Command, kDialogCancel, 0);
        else
            proc(&dialog, DialogMessage::Command, kDialogOk, 0);
    }
    // Sent even when the dialog ended early, and before the result is read, so an EndDialog call
    // made here still counts.
    proc(&dialog, DialogMessage::Destroy, 0, 0);
    // A dialog its procedure never ended counts as closed.
    return dialog.Ended() ? dialog.Result() : 0;
}

}  // namespace plat::common
