// Message boxes of the SDL backend: a small GTK window with the text and an
// OK button, centred on the game window, each box told on standard error as
// well.
//
// Platform choice: SDL's own message box cannot be placed. On X11 it puts
// itself a third of the way down and counts the window's position twice, so
// the boxes of the start-up (the sound failures among them) landed near a
// corner of the screen, away from the game. GTK, which the launcher already
// uses, can put the box where we ask; SDL's box remains the fallback when
// GTK cannot open the display.
#include <clocale>

#include "platform/common/common_internal.h"
#include "platform/sdl/sdl_internal.h"

// Last: the X11 headers define names (None, Window, Status) that the
// platform's own headers use otherwise.
#include <SDL_syswm.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace plat {

namespace {

bool done = false;

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer) {
    done = true;
    return TRUE;  // destroyed by the caller
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer) {
    switch (event->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_Escape:
        done = true;
        return TRUE;
    default:
        return FALSE;
    }
}

void OnOk(GtkButton*, gpointer) { done = true; }

// The keyboard goes to the box once it is on the screen: before that there
// is nothing to give it to, and without a window manager nobody else would.
// On X11 the request carries the server's time of now: GTK's own would be
// that of the last key the launcher saw, older than the game window's
// taking of the keyboard, and the server ignores a request older than that.
gboolean OnMapped(GtkWidget* box, GdkEvent*, gpointer) {
#ifdef GDK_WINDOWING_X11
    GdkWindow* window = gtk_widget_get_window(box);
    if (window != nullptr && GDK_IS_X11_WINDOW(window)) {
        gdk_window_focus(window, gdk_x11_get_server_time(window));
        return FALSE;
    }
#endif
    gtk_window_present(GTK_WINDOW(box));
    return FALSE;
}

#ifdef GDK_WINDOWING_X11
// Puts the box's own area (not the frame a window manager may add) in the
// middle of the game window's, as the X server has them (SDL learns where
// its window went only when it next reads its events), and makes the box
// the game window's dialog, which window managers keep above it, in full
// screen too. False when the game window is not on the X11 display GTK uses.
bool CentreOnGameWindow(GtkWidget* box) {
    SDL_Window* game = sdl::MainWindow();
    GdkDisplay* display = gtk_widget_get_display(box);
    if (game == nullptr || !GDK_IS_X11_DISPLAY(display)) return false;
    if ((SDL_GetWindowFlags(game) & (SDL_WINDOW_SHOWN | SDL_WINDOW_MINIMIZED)) != SDL_WINDOW_SHOWN) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(game, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, info.info.x11.window);
    if (parent == nullptr) return false;
    int x = 0, y = 0;
    gdk_window_get_origin(parent, &x, &y);
    const int width = gdk_window_get_width(parent), height = gdk_window_get_height(parent);

    GtkRequisition size;
    gtk_widget_get_preferred_size(box, nullptr, &size);
    gtk_window_set_gravity(GTK_WINDOW(box), GDK_GRAVITY_STATIC);
    gtk_window_move(GTK_WINDOW(box), x + (width - size.width) / 2, y + (height - size.height) / 2);
    gtk_widget_realize(box);
    gdk_window_set_transient_for(gtk_widget_get_window(box), parent);
    g_object_unref(parent);
    return true;
}
#endif

// Shows the box and waits for OK; false when GTK cannot open the display.
bool ShowGtkBox(const char* caption, const char* text) {
    if (!gtk_init_check(nullptr, nullptr)) return false;
    // GTK takes the user's locale; numbers the game writes keep the C form.
    std::setlocale(LC_NUMERIC, "C");

    done = false;
    GtkWidget* box = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(box);
    gtk_window_set_title(window, caption);
    gtk_window_set_resizable(window, FALSE);
    gtk_window_set_modal(window, TRUE);
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
    g_signal_connect(box, "delete-event", G_CALLBACK(OnDelete), nullptr);
    g_signal_connect(box, "key-press-event", G_CALLBACK(OnKey), nullptr);
    g_signal_connect(box, "map-event", G_CALLBACK(OnMapped), nullptr);

    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 14);
    gtk_container_set_border_width(GTK_CONTAINER(column), 16);
    gtk_container_add(GTK_CONTAINER(box), column);
    GtkWidget* label = gtk_label_new(text);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 50);
    gtk_widget_set_margin_start(label, 8);
    gtk_widget_set_margin_end(label, 8);
    gtk_box_pack_start(GTK_BOX(column), label, TRUE, TRUE, 0);
    GtkWidget* ok = gtk_button_new_with_label("OK");
    gtk_widget_set_size_request(ok, 88, -1);
    gtk_widget_set_halign(ok, GTK_ALIGN_CENTER);
    gtk_box_pack_start(GTK_BOX(column), ok, FALSE, FALSE, 0);
    g_signal_connect(ok, "clicked", G_CALLBACK(OnOk), nullptr);
    gtk_widget_set_can_default(ok, TRUE);
    gtk_widget_grab_default(ok);
    gtk_widget_grab_focus(ok);
    gtk_widget_show_all(column);

    bool centred = false;
#ifdef GDK_WINDOWING_X11
    centred = CentreOnGameWindow(box);
#endif
    // Before the game window is up, and where only the compositor places
    // windows (Wayland): the middle of the screen.
    if (!centred) gtk_window_set_position(window, GTK_WIN_POS_CENTER);

    gtk_widget_show_all(box);
    while (!done) gtk_main_iteration_do(TRUE);
    gtk_widget_destroy(box);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_sync(display);
    return true;
}

}  // namespace

void ShowMessageBox(const char* caption, const char* text, const char* reason) {
    const char* c = caption != nullptr ? caption : "";
    const char* t = text != nullptr ? text : "";
    // Platform choice: every box is told on standard error too, with the
    // plain reason beside the game's own text (the box keeps the text
    // alone), and before the box is up, so that it can be read meanwhile.
    common::PrintMessageToStderr(c, t, reason);
    SDL_Window* window = sdl::MainWindow();
    if (!ShowGtkBox(c, t)) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, c, t, window) != 0)
            common::ReportFailure("SDL_ShowSimpleMessageBox", SDL_GetError());
    }
    // The box took the keyboard; the game runs only while its window has it.
    if (window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0) {
        SDL_RaiseWindow(window);
        SDL_SetWindowInputFocus(window);
    }
}

}  // namespace plat
