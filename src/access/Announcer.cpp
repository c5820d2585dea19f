#include "access/Announcer.h"

#include "access/OwnAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {
class TAnnouncerAccessible : public QAccessibleWidget, public TOwnAccessible {
public:
    explicit TAnnouncerAccessible(TAnnouncer *A)
        : QAccessibleWidget(A, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text T) const override
    {
        if (T == QAccessible::Name)
            return static_cast<TAnnouncer *>(widget())->Text();
        return QAccessibleWidget::text(T);
    }
};

QAccessibleInterface *Factory(const QString &ClassName, QObject *Object)
{
    if (!Object || !Object->isWidgetType())
        return nullptr;
    if (ClassName == QLatin1String("TAnnouncer"))
        return new TAnnouncerAccessible(static_cast<TAnnouncer *>(Object));
    // Qt calls a plain frame a "frame", the role of a window; Orca then takes
    // the panel for the window, finds it not active and says nothing of the
    // focus inside it. A panel it is.
    if (ClassName == QLatin1String("QFrame"))
        return new QAccessibleWidget(static_cast<QWidget *>(Object), QAccessible::Pane);
    // A stack of pages is a "layered pane" to Qt, which Orca names on every
    // way into it ("панель с уровнями"): to the player it is only the place
    // where the page is.
    if (ClassName == QLatin1String("QStackedWidget"))
        return new QAccessibleWidget(static_cast<QWidget *>(Object), QAccessible::Pane);
    return nullptr;
}
} // namespace

TAnnouncer::TAnnouncer(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Shown, or the bridge would call it hidden; one pixel in a corner, so
    // nobody sees it.
    setGeometry(0, 0, 1, 1);
}

void TAnnouncer::Say(const QString &Text)
{
    if (Text.isEmpty())
        return;
    FText = Text;
    if (OnSay)
        OnSay(Text);
    if (!QAccessible::isActive())
        return;
    ForgetForeignInterface(this);
    // Orca speaks a notification each time it is shown; a show without a
    // hide first keeps the widget where it is and costs one event.
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent show(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
}

TAnnouncer *AnnouncerOf(QWidget *Window)
{
    if (!Window)
        return nullptr;
    Window = Window->window();
    auto *a = Window->findChild<TAnnouncer *>(QStringLiteral("Announcer"), Qt::FindDirectChildrenOnly);
    if (!a) {
        a = new TAnnouncer(Window);
        a->show();
        a->lower();
    }
    return a;
}

bool ScreenReaderListening()
{
    return QAccessible::isActive();
}

void ForgetForeignInterface(QObject *Object)
{
    if (!Object || !QAccessible::isActive())
        return;
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(Object);
    if (i && !dynamic_cast<TOwnAccessible *>(i))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

void InstallAccessibleFactory()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QAccessible::installFactory(Factory);
}
