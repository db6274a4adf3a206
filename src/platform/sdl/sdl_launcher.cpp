// The launcher dialog of the real game: a GTK 3 window built from the
// dialog template, shown before the game window exists. Controls sit at
// their template positions; dialog units are scaled so that the 500 x 100
// banner painted above the list box fits the client area.
#include <glib-unix.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/common/common_internal.h"
#include "platform/common/demo_internal.h"
#include "platform/common/termination.h"
#include "platform/launcher.h"
#include "platform/sdl/sdl_internal.h"

namespace plat {

namespace {

// Platform choice: pixels per dialog unit. At these scales the banner (11,
// 5)-(511, 105) ends left of the client's right edge and above the list box.
constexpr double kPixelsPerUnitX = 1.75;
constexpr double kPixelsPerUnitY = 1.875;

int PixelsX(int units) { return static_cast<int>(std::lround(units * kPixelsPerUnitX)); }
int PixelsY(int units) { return static_cast<int>(std::lround(units * kPixelsPerUnitY)); }

class GtkDialog final : public DialogControls {
public:
    GtkDialog(const DialogTemplate& t, DialogProc proc) : proc_(proc) { Build(t); }

    ~GtkDialog() override {
        for (GtkWidget* leader : groupLeaders_) g_object_unref(leader);
        for (auto& entry : lists_) g_object_unref(entry.second);
    }

    void InsertListLine(int listId, int index, const char* text) override {
        auto it = lists_.find(listId);
        if (it == lists_.end()) return;
        GtkListStore* store = it->second;
        int count = gtk_tree_model_iter_n_children(GTK_TREE_MODEL(store), nullptr);
        if (index < 0 || index > count) index = count;
        // A list line is one line: a line break (the start time ends with
        // one) would make the row two lines high.
        std::string line = text != nullptr ? text : "";
        line.erase(std::remove_if(line.begin(), line.end(), [](char ch) { return ch == '\n' || ch == '\r'; }),
                   line.end());
        gtk_list_store_insert_with_values(store, nullptr, index, 0, line.c_str(), -1);
    }

    void SetButtonChecked(int buttonId, bool checked) override {
        auto it = buttons_.find(buttonId);
        if (it == buttons_.end()) return;
        GtkWidget* button = it->second;
        if (!checked && GTK_IS_RADIO_BUTTON(button)) {
            // A GTK group always has one active member: the hidden leader
            // takes over when the visible one is unchecked.
            auto leader = leaderOf_.find(buttonId);
            if (leader != leaderOf_.end() && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button)))
                gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(leader->second), TRUE);
            return;
        }
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(button), checked ? TRUE : FALSE);
    }

    bool IsButtonChecked(int buttonId) const override {
        auto it = buttons_.find(buttonId);
        return it != buttons_.end() && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(it->second));
    }

    void EndDialog(intptr_t result) override {
        ended_ = true;
        result_ = result;
    }

    bool PaintBitmapFile(const char* path, int width, int height, int x, int y) override {
        if (paint_ == nullptr || path == nullptr) return false;
        Surface* picture = LoadBitmapFile(path, PixelLayout::XRGB8888);
        if (picture == nullptr) return false;
        SurfaceInfo info;
        void* pixels = LockSurface(picture, &info);
        bool drawn = false;
        if (pixels != nullptr) {
            int w = std::min(width, info.width), h = std::min(height, info.height);
            cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, info.width, info.height);
            if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
                cairo_surface_flush(image);
                unsigned char* target = cairo_image_surface_get_data(image);
                int stride = cairo_image_surface_get_stride(image);
                for (int row = 0; row < info.height; ++row)
                    std::memcpy(target + row * stride, static_cast<unsigned char*>(pixels) + row * info.pitch,
                                static_cast<size_t>(info.width) * 4);
                cairo_surface_mark_dirty(image);
                cairo_save(paint_);
                cairo_set_source_surface(paint_, image, x, y);
                cairo_rectangle(paint_, x, y, w, h);
                cairo_fill(paint_);
                cairo_restore(paint_);
                drawn = w > 0 && h > 0;
            }
            cairo_surface_destroy(image);
            UnlockSurface(picture);
        }
        FreeSurface(picture);
        return drawn;
    }

    intptr_t Run() {
        Dispatch(DialogMessage::InitDialog, 0);
        if (!ended_) {
            gtk_widget_show_all(window_);
            gtk_window_present(GTK_WINDOW(window_));
            // A termination signal closes the dialog as its title bar's
            // close button does.
            const int wake = common::TerminationWakeDescriptor();
            const guint watch = wake >= 0 ? g_unix_fd_add(wake, G_IO_IN, OnTermination, this) : 0;
            if (common::TakeTerminationRequest()) Dispatch(DialogMessage::Close, 0);
            while (!ended_) gtk_main_iteration_do(TRUE);
            if (watch != 0) g_source_remove(watch);
        }
        gtk_widget_destroy(window_);
        window_ = nullptr;
        Dispatch(DialogMessage::Destroy, 0);
        // The game window must not open while the dialog is still on the
        // screen: let GTK finish the unmapping and wait for the X server.
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        if (GdkDisplay* display = gdk_display_get_default()) gdk_display_sync(display);
        return result_;
    }

private:
    void Build(const DialogTemplate& t) {
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        GtkWindow* window = GTK_WINDOW(window_);
        gtk_window_set_title(window, t.title != nullptr ? t.title : "");
        gtk_window_set_resizable(window, FALSE);
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_NORMAL);
        g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
        g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPress), this);

        // Push buttons as compact as the template draws them.
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, "button { padding: 2px 8px; min-height: 0; }", -1, nullptr);
        gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(window_), GTK_STYLE_PROVIDER(css),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(css);

        GtkWidget* fixed = gtk_fixed_new();
        gtk_container_add(GTK_CONTAINER(window_), fixed);
        const int clientWidth = PixelsX(t.width), clientHeight = PixelsY(t.height);
        gtk_widget_set_size_request(fixed, clientWidth, clientHeight);

        // The painted part of the client area lies beneath every control.
        GtkWidget* canvas = gtk_drawing_area_new();
        gtk_widget_set_size_request(canvas, clientWidth, clientHeight);
        gtk_fixed_put(GTK_FIXED(fixed), canvas, 0, 0);
        g_signal_connect(canvas, "draw", G_CALLBACK(OnDraw), this);

        GtkWidget* groupLeader = nullptr;
        GList* focusChain = nullptr;
        for (size_t i = 0; i < t.controlCount; ++i) {
            const DialogControl& c = t.controls[i];
            if (c.startsGroup) groupLeader = nullptr;
            GtkWidget* widget = nullptr;
            GtkWidget* focusable = nullptr;
            const char* text = c.text != nullptr ? c.text : "";
            switch (c.kind) {
            case ControlKind::ListBox: {
                GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
                GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
                gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
                gtk_tree_view_set_enable_search(GTK_TREE_VIEW(view), FALSE);
                GtkCellRenderer* renderer = gtk_cell_renderer_text_new();
                gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, "", renderer, "text", 0,
                                                            nullptr);
                widget = gtk_scrolled_window_new(nullptr, nullptr);
                gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(widget), GTK_POLICY_NEVER,
                                               GTK_POLICY_AUTOMATIC);
                gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(widget), GTK_SHADOW_IN);
                gtk_container_add(GTK_CONTAINER(widget), view);
                lists_[c.id] = store;  // the view holds its own reference too
                focusable = view;
                break;
            }
            case ControlKind::GroupBox:
                widget = gtk_frame_new(text);
                break;
            case ControlKind::StaticText:
                widget = gtk_label_new(text);
                gtk_label_set_xalign(GTK_LABEL(widget), 0.0f);
                gtk_label_set_yalign(GTK_LABEL(widget), 0.0f);
                break;
            case ControlKind::RadioButton:
                if (groupLeader == nullptr) {
                    // Hidden first member: lets the group show no choice at
                    // all until the procedure checks one.
                    groupLeader = gtk_radio_button_new(nullptr);
                    g_object_ref_sink(groupLeader);
                    groupLeaders_.push_back(groupLeader);
                }
                widget = gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(groupLeader), text);
                leaderOf_[c.id] = groupLeader;
                focusable = widget;
                break;
            case ControlKind::CheckBox:
                widget = gtk_check_button_new_with_label(text);
                focusable = widget;
                break;
            case ControlKind::DefaultPushButton:
            case ControlKind::PushButton:
                widget = gtk_button_new_with_label(text);
                g_object_set_data(G_OBJECT(widget), "control-id", GINT_TO_POINTER(c.id));
                g_signal_connect(widget, "clicked", G_CALLBACK(OnClicked), this);
                focusable = widget;
                if (c.kind == ControlKind::DefaultPushButton) {
                    gtk_widget_set_can_default(widget, TRUE);
                    defaultButton_ = widget;
                }
                break;
            }
            if (widget == nullptr) continue;
            gtk_widget_set_size_request(widget, PixelsX(c.width), PixelsY(c.height));
            gtk_fixed_put(GTK_FIXED(fixed), widget, PixelsX(c.x), PixelsY(c.y));
            if (c.kind == ControlKind::RadioButton || c.kind == ControlKind::CheckBox) buttons_[c.id] = widget;
            // Every control that takes input is reachable from the keyboard,
            // in template order, the radio buttons included (the arrow keys
            // move between the buttons of a group).
            if (focusable != nullptr) focusChain = g_list_append(focusChain, widget);
            // The dialog opens with the first tab stop focused.
            if (firstFocus_ == nullptr && focusable != nullptr && c.tabStop) firstFocus_ = focusable;
        }
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_container_set_focus_chain(GTK_CONTAINER(fixed), focusChain);
        G_GNUC_END_IGNORE_DEPRECATIONS
        g_list_free(focusChain);
        if (defaultButton_ != nullptr) gtk_window_set_default(window, defaultButton_);
        if (firstFocus_ != nullptr) gtk_widget_grab_focus(firstFocus_);
    }

    void Dispatch(DialogMessage message, uintptr_t wParam) {
        if (proc_ != nullptr) proc_(this, message, wParam, 0);
    }

    static void OnClicked(GtkWidget* button, gpointer self) {
        auto* dialog = static_cast<GtkDialog*>(self);
        int id = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "control-id"));
        if (!dialog->ended_) dialog->Dispatch(DialogMessage::Command, static_cast<uintptr_t>(id));
    }

    static gboolean OnTermination(gint, GIOCondition, gpointer self) {
        auto* dialog = static_cast<GtkDialog*>(self);
        if (common::TakeTerminationRequest() && !dialog->ended_) dialog->Dispatch(DialogMessage::Close, 0);
        return G_SOURCE_CONTINUE;
    }

    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
        auto* dialog = static_cast<GtkDialog*>(self);
        if (!dialog->ended_) dialog->Dispatch(DialogMessage::Close, 0);
        return TRUE;  // the dialog goes only when its procedure ends it
    }

    static gboolean OnKeyPress(GtkWidget* window, GdkEventKey* event, gpointer self) {
        auto* dialog = static_cast<GtkDialog*>(self);
        if (dialog->ended_) return TRUE;
        switch (event->keyval) {
        case GDK_KEY_Escape:
            dialog->Dispatch(DialogMessage::Command, kDialogCancel);
            return TRUE;
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
        case GDK_KEY_ISO_Enter: {
            // A focused push button takes Enter itself; anywhere else Enter
            // presses the default button.
            GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
            if (focus != nullptr && GTK_IS_BUTTON(focus) && !GTK_IS_TOGGLE_BUTTON(focus)) return FALSE;
            if (dialog->defaultButton_ != nullptr) gtk_widget_activate(dialog->defaultButton_);
            return TRUE;
        }
        default:
            return FALSE;
        }
    }

    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
        auto* dialog = static_cast<GtkDialog*>(self);
        dialog->paint_ = cr;
        dialog->Dispatch(DialogMessage::Paint, 0);
        dialog->paint_ = nullptr;
        return FALSE;
    }

    DialogProc proc_;
    GtkWidget* window_ = nullptr;
    GtkWidget* defaultButton_ = nullptr;
    GtkWidget* firstFocus_ = nullptr;
    std::map<int, GtkListStore*> lists_;
    std::map<int, GtkWidget*> buttons_;
    std::map<int, GtkWidget*> leaderOf_;
    std::vector<GtkWidget*> groupLeaders_;
    cairo_t* paint_ = nullptr;
    bool ended_ = false;
    intptr_t result_ = 0;
};

}  // namespace

intptr_t RunDialog(const DialogTemplate& dialogTemplate, DialogProc proc) {
    // A demo plays without the launcher: its answer is given at once.
    if (const DialogAnswer* answer = common::CurrentDialogAnswer())
        return common::RunAnsweredDialog(dialogTemplate, proc, answer, -1, false, false);
    if (!gtk_init_check(nullptr, nullptr)) {
        common::ReportNoDisplay("the launcher dialog cannot open the display");
        return -1;
    }
    // Platform choice: GTK takes the user's locale; numbers the game writes
    // keep the C form.
    std::setlocale(LC_NUMERIC, "C");
    GtkDialog dialog(dialogTemplate, proc);
    return dialog.Run();
}

}  // namespace plat
