// The launcher dialog in the browser: a start panel in the page, built from
// the dialog template as the desktop builds its window from it (the same
// controls at the same places, the banner painted above the list). The
// dialog procedure sees the same messages; the game waits for the panel's
// buttons with the thread handed to the browser.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/common/demo_internal.h"
#include "platform/launcher.h"
#include "platform/platform.h"
#include "platform/web/web_internal.h"

namespace plat {

namespace {

class PageDialog final : public DialogControls {
public:
    explicit PageDialog(DialogProc proc) : proc_(proc) {}

    void InsertListLine(int listId, int index, const char* text) override {
        // A list line is one line: the start time ends with a line break.
        std::string line = text != nullptr ? text : "";
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }),
                   line.end());
        zor_page_dialog_insert_line(listId, index, line.c_str());
    }

    void SetButtonChecked(int buttonId, bool checked) override {
        zor_page_dialog_set_checked(buttonId, checked ? 1 : 0);
    }

    bool IsButtonChecked(int buttonId) const override { return zor_page_dialog_checked(buttonId) != 0; }

    void EndDialog(intptr_t result) override {
        ended_ = true;
        result_ = result;
    }

    bool PaintBitmapFile(const char* path, int width, int height, int x, int y) override {
        if (!painting_ || path == nullptr) return false;
        Surface* picture = LoadBitmapFile(path, PixelLayout::XRGB8888);
        if (picture == nullptr) return false;
        SurfaceInfo info;
        const auto* pixels = static_cast<const uint8_t*>(LockSurface(picture, &info));
        const int w = std::min(width, info.width), h = std::min(height, info.height);
        bool drawn = false;
        if (pixels != nullptr && w > 0 && h > 0) {
            std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            for (int row = 0; row < h; ++row) {
                const auto* in = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(row) * info.pitch);
                uint8_t* out = &rgba[static_cast<size_t>(row) * static_cast<size_t>(w) * 4];
                for (int col = 0; col < w; ++col) {
                    out[col * 4 + 0] = static_cast<uint8_t>(in[col] >> 16);
                    out[col * 4 + 1] = static_cast<uint8_t>(in[col] >> 8);
                    out[col * 4 + 2] = static_cast<uint8_t>(in[col]);
                    out[col * 4 + 3] = 255;
                }
            }
            zor_page_dialog_paint(rgba.data(), w, h, x, y);
            drawn = true;
        }
        if (pixels != nullptr) UnlockSurface(picture);
        FreeSurface(picture);
        return drawn;
    }

    intptr_t Run(const DialogTemplate& t) {
        zor_page_dialog_begin(t.title != nullptr ? t.title : "", t.width, t.height);
        for (size_t i = 0; i < t.controlCount; ++i) {
            const DialogControl& c = t.controls[i];
            zor_page_dialog_control(c.id, static_cast<int>(c.kind), c.text != nullptr ? c.text : "", c.x, c.y,
                                    c.width, c.height, c.startsGroup ? 1 : 0);
        }
        Dispatch(DialogMessage::InitDialog, 0);
        if (!ended_) {
            // The panel is drawn once: the banner does not change.
            painting_ = true;
            Dispatch(DialogMessage::Paint, 0);
            painting_ = false;
            zor_page_dialog_show();
        }
        while (!ended_) {
            const int command = zor_page_dialog_take_command();
            if (command == -2) {
                Dispatch(DialogMessage::Close, 0);
            } else if (command >= 0) {
                Dispatch(DialogMessage::Command, static_cast<uintptr_t>(command));
            } else {
                emscripten_sleep(10);
            }
        }
        zor_page_dialog_end();
        Dispatch(DialogMessage::Destroy, 0);
        return result_;
    }

private:
    void Dispatch(DialogMessage message, uintptr_t wParam) {
        if (proc_ != nullptr) proc_(this, message, wParam, 0);
    }

    DialogProc proc_;
    bool painting_ = false;
    bool ended_ = false;
    intptr_t result_ = 0;
};

}  // namespace

intptr_t RunDialog(const DialogTemplate& dialogTemplate, DialogProc proc) {
    // A demo's answer is given at once, without the panel.
    if (const DialogAnswer* answer = common::CurrentDialogAnswer())
        return common::RunAnsweredDialog(dialogTemplate, proc, answer, -1, false, false);
    PageDialog dialog(proc);
    return dialog.Run(dialogTemplate);
}

}  // namespace plat
