#include "shell/FixedDialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

#include <cstring>
#include <memory>

#if defined(TIRAVO_WITH_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define TIRAVO_HAVE_XCB 1
#endif

namespace {

#ifdef TIRAVO_HAVE_XCB
xcb_connection_t *X11Connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t *C, const char *Name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
        xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, uint16_t(std::strlen(Name)), Name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The value of a property of a window, as bytes; empty when it has none.
QByteArray Property(xcb_connection_t *C, xcb_window_t W, xcb_atom_t Name, xcb_atom_t Type)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(C, xcb_get_property(C, 0, W, Name, Type, 0, 256), nullptr), &std::free);
    if (!r || r->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(
        static_cast<const char *>(xcb_get_property_value(r.get())), xcb_get_property_value_length(r.get()));
}

QByteArray WindowManagerName(xcb_connection_t *C)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(C)).data;
    if (!screen)
        return {};
    const QByteArray check = Property(C, screen->root, Atom(C, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t))
        return {};
    xcb_window_t wm;
    std::memcpy(&wm, check.constData(), sizeof wm);
    return Property(C, wm, Atom(C, "_NET_WM_NAME"), Atom(C, "UTF8_STRING"));
}
#endif

// Before the dialog is first mapped: a window manager that would give it the
// buttons of a main window gets to know it as a helper window.
class TFixedDialogDress : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Show)
            Dress(static_cast<QWidget *>(Watched));
        return false;
    }

private:
    static void Dress(QWidget *Dialog)
    {
#ifdef TIRAVO_HAVE_XCB
        xcb_connection_t *c = X11Connection();
        if (!c || !Dialog->isWindow() || !WindowManagerIgnoresButtonHints())
            return;
        // The show event comes before the window is mapped: the window manager
        // reads the type when it maps it. The dialog's own type stays in the
        // list, for whoever reads past the first.
        const xcb_atom_t types[]
            = { Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"), Atom(c, "_NET_WM_WINDOW_TYPE_DIALOG") };
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(Dialog->winId()),
            Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2, types);
        xcb_flush(c);
#else
        Q_UNUSED(Dialog);
#endif
    }
};

} // namespace

QString FixedDialogCaption(const QString &Caption)
{
    return Caption.isEmpty() ? QStringLiteral(" ") : Caption;
}

void MakeFixedDialog(QWidget *Dialog, const QString &Caption, const QSize &ClientSize)
{
    Dialog->setWindowFlags(FixedDialogFlags);
    Dialog->setWindowTitle(FixedDialogCaption(Caption));
    Dialog->setFixedSize(ClientSize);
    DressAsFixedDialog(Dialog);
}

void DressAsFixedDialog(QWidget *Dialog)
{
    // Once a dialog; the filter has no meta-object of its own to be found by.
    static const char *const dressed = "tiravoFixedDialogDressed";
    if (Dialog->property(dressed).toBool())
        return;
    Dialog->setProperty(dressed, true);
    Dialog->installEventFilter(new TFixedDialogDress(Dialog));
}

bool WindowManagerIgnoresButtonHints()
{
#ifdef TIRAVO_HAVE_XCB
    xcb_connection_t *c = X11Connection();
    return c && WindowManagerName(c) == "Openbox";
#else
    return false;
#endif
}
