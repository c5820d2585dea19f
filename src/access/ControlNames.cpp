#include "access/ControlNames.h"

#include "access/Announcer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {
constexpr int MaxLeftGap = 160; // a caption this far left of its field at most
constexpr int MaxAboveGap = 30;

QString PlainText(QString T)
{
    if (Qt::mightBeRichText(T))
        T = QTextDocumentFragment::fromHtml(T).toPlainText();
    return T.simplified();
}

bool Reachable(const QWidget *W)
{
    return !W->isWindow() && W->focusPolicy() != Qt::NoFocus;
}

// The viewport of a list or a chart: the list's own part.
QAbstractScrollArea *AreaOfViewport(QWidget *W)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(W->parentWidget());
    return area && area->viewport() == W ? area : nullptr;
}

QString Caption(const QLabel *L)
{
    QString t = L->text();
    if (L->textFormat() == Qt::RichText || (L->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
        t = QTextDocumentFragment::fromHtml(t).toPlainText();
    t.remove(u'&');
    t = t.simplified();
    while (t.endsWith(u':'))
        t.chop(1);
    return t.trimmed();
}

// The caption label of W among its siblings: on its line and left of it, or
// right above it; the nearest one.
QLabel *CaptionOf(QWidget *W)
{
    QWidget *parent = W->parentWidget();
    if (!parent)
        return nullptr;
    const QRect g = W->geometry();
    QLabel *best = nullptr;
    int bestGap = 1 << 30;
    for (QObject *o : parent->children()) {
        auto *l = qobject_cast<QLabel *>(o);
        if (!l || l->isHidden() || (l->buddy() && l->buddy() != W) || Caption(l).isEmpty())
            continue;
        const QRect r = l->geometry();
        int gap = -1;
        const bool sameLine = r.top() < g.bottom() && r.bottom() > g.top();
        const bool sameColumn = r.left() < g.right() && r.right() > g.left();
        if (sameLine && r.right() <= g.left() + 4 && g.left() - r.right() <= MaxLeftGap)
            gap = g.left() - r.right();
        else if (sameLine && r.left() + 20 <= g.left() && r.right() > g.left())
            gap = 500; // a caption whose text runs on under its field ("Сумма ...      руб.")
        else if (sameColumn && r.bottom() <= g.top() + 4 && g.top() - r.bottom() <= MaxAboveGap)
            gap = g.top() - r.bottom() + 1000; // a label on the line comes first
        if (gap >= 0 && gap < bestGap) {
            best = l;
            bestGap = gap;
        }
    }
    return best;
}

// Controls with no caption to take a name from, by their object names.
const struct {
    const char *Object, *Name;
} KnownNames[] = {
    { "RadioButton0", "Ряд 1" },
    { "RadioButton1", "Ряд 2" },
    { "RadioButton2", "Ряд 3" },
    { "RadioButton3", "Ряд 4" },
    { "RadioButton4", "Ряд 5" },
    { "RadioButton5", "Ряд 6" },
    { "VvodStringGrid", "Числа билета" },
    { "VvodListView", "Билеты тиража" },
    { "InfoStringGrid", "Выпавшие числа" },
    { "IgraListView", "Билеты в игре" },
    { "HodListBox", "История ходов" },
    { "TreeView1", "Разделы параметров" },
    { "ListView1", "Сохраненные тиражи" },
    // The hint above it is read with the dialog; as the field's name it
    // would be read again at every visit.
    { "ResultsMemo", "Выпавшие числа по турам" },
};

// Qt names a field in a group box, lacking a label, by the box's title: every
// field of the box would be called the same.
bool NamedByGroupOnly(QWidget *W)
{
    auto *box = qobject_cast<QGroupBox *>(W->parentWidget());
    return box && W->accessibleName().isEmpty() && SpokenName(W) == PlainText(box->title()).remove(u'&');
}

void NameOne(QWidget *W)
{
    if (!W->accessibleName().isEmpty())
        return;
    if (QAbstractScrollArea *area = AreaOfViewport(W)) {
        W->setAccessibleName(SpokenName(area)); // named before it: a parent comes first
        return;
    }
    if (!Reachable(W))
        return;
    const QString object = W->objectName();
    if (!object.isEmpty())
        for (const auto &k : KnownNames)
            if (object == QLatin1String(k.Object)) {
                W->setAccessibleName(QString::fromUtf8(k.Name));
                return;
            }
    // The field inside a compound control (the date field's text) is what the
    // focus reaches: it bears the control's name.
    if (QWidget *owner = W->parentWidget(); owner && !owner->isWindow() && owner->focusProxy() == W) {
        NameOne(owner);
        if (const QString name = SpokenName(owner); !name.isEmpty()) {
            W->setAccessibleName(name);
            return;
        }
    }
    if (!SpokenName(W).isEmpty() && !NamedByGroupOnly(W))
        return;
    // A tab widget hands its focus to its tabs; it is named by them.
    if (auto *tabs = qobject_cast<QTabWidget *>(W)) {
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions.append(PlainText(tabs->tabText(i)).remove(u'&'));
        W->setAccessibleName(QStringLiteral("Вкладки: ") + captions.join(QStringLiteral(", ")));
        return;
    }
    if (QLabel *l = CaptionOf(W)) {
        if (!l->buddy())
            l->setBuddy(W);
        W->setAccessibleName(Caption(l));
        return;
    }
    // A list or a chart alone on a page of tabs: the page's tab says what it is.
    if (qobject_cast<QAbstractItemView *>(W) || qobject_cast<QGraphicsView *>(W))
        for (QWidget *p = W->parentWidget(); p; p = p->parentWidget())
            if (auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget()))
                if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget())) {
                    const QString tab = PlainText(tabs->tabText(tabs->indexOf(p))).remove(u'&');
                    if (!tab.isEmpty()) {
                        // A table says its role itself; a chart is a plain pane to the reader.
                        W->setAccessibleName(
                            qobject_cast<QGraphicsView *>(W) ? tab + QStringLiteral(": график") : tab);
                        return;
                    }
                    break;
                }
    QString tip = W->toolTip();
    if (Qt::mightBeRichText(tip))
        tip = QTextDocumentFragment::fromHtml(tip).toPlainText();
    tip = tip.simplified();
    if (tip.isEmpty())
        if (auto *e = qobject_cast<QLineEdit *>(W))
            tip = e->placeholderText().simplified();
    if (!tip.isEmpty())
        W->setAccessibleName(tip);
}

// When the program last told the accessibility bridge anything. A dialog
// that fills itself (the file dialog lists a folder) sends the reader a
// flood of events, and Orca, flooded, drops every "shown" it has queued:
// a summary said then is lost. It waits for the flood to end.
QElapsedTimer LastUpdate;

void NoteUpdate(QAccessibleEvent *Event)
{
    LastUpdate.start();
    if (QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration())
        if (QPlatformAccessibility *bridge = integration->accessibility())
            bridge->notifyAccessibilityUpdate(Event);
}

constexpr int SettleQuietMs = 400; // no event for this long: the reader has caught up
constexpr int SettleMostMs = 5000; // a dialog that never falls quiet is read out all the same

// Says Dialog's summary once it is the active window and the events of its
// coming up have stopped.
void SayWhenSettled(QWidget *Dialog)
{
    auto *poll = new QTimer(Dialog);
    poll->setInterval(100);
    QElapsedTimer since;
    since.start();
    QObject::connect(poll, &QTimer::timeout, Dialog, [poll, since, p = QPointer<QWidget>(Dialog)] {
        if (!p->isVisible()) {
            poll->deleteLater(); // gone again unread: nothing to say
            return;
        }
        const bool settled = since.elapsed() >= 300 && p->isActiveWindow()
            && (!LastUpdate.isValid() || LastUpdate.elapsed() >= SettleQuietMs);
        if (!settled && since.elapsed() < SettleMostMs)
            return;
        poll->stop();
        poll->deleteLater();
        AnnouncerOf(p)->Say(DialogSummary(p));
    });
    poll->start();
}

class TNamer : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::Show || !Watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(Watched);
        if (!w->isWindow() && !qobject_cast<QStackedWidget *>(w->parentWidget()))
            return false;
        // A dialog is read out once it has settled: Orca says its title and
        // the focus, not what it tells.
        if (qobject_cast<QDialog *>(w))
            SayWhenSettled(w);
        // Once the layout has placed everything: the captions are found by place.
        QTimer::singleShot(0, w, [p = QPointer<QWidget>(w)] {
            if (p)
                NameControls(p);
        });
        return false;
    }
};
} // namespace

namespace {
// Orca reads a dialog's free texts as it comes up, but none of fewer than
// three words: a value shown beside its caption ("Ваша версия :" "1.1.5.1")
// would go unsaid. The caption just left of such a label on its line, if any.
QLabel *CaptionOfValue(const QLabel *Value)
{
    const QString text = Caption(Value);
    if (text.isEmpty() || text.split(u' ', Qt::SkipEmptyParts).size() >= 3 || !Value->parentWidget())
        return nullptr;
    const QRect g = Value->geometry();
    QLabel *best = nullptr;
    for (QObject *o : Value->parentWidget()->children()) {
        auto *l = qobject_cast<QLabel *>(o);
        if (!l || l == Value || l->isHidden() || l->buddy() || Caption(l).isEmpty())
            continue;
        const QRect r = l->geometry();
        if (r.top() < g.bottom() && r.bottom() > g.top() && r.right() <= g.left() + 4
            && g.left() - r.right() <= MaxLeftGap && (!best || r.right() > best->geometry().right()))
            best = l;
    }
    return best;
}
} // namespace

QString DialogSummary(QWidget *Dialog)
{
    QStringList parts;
    if (auto *box = qobject_cast<QMessageBox *>(Dialog)) {
        // The title Orca has said already.
        for (const QString &t : { box->text(), box->informativeText() })
            if (!PlainText(t).isEmpty())
                parts.append(PlainText(t));
    } else if (const QString title = PlainText(Dialog->windowTitle()); !title.isEmpty()) {
        parts.append(title);
    }
    for (QWidget *w : Dialog->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(Dialog))
            continue;
        QString text;
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->buddy()) {
            if (QLabel *caption = CaptionOfValue(l))
                parts.append(caption->text().simplified() + u' ' + Caption(l));
            continue;
        }
        if (auto *e = qobject_cast<QPlainTextEdit *>(w); e && e->isReadOnly())
            text = e->toPlainText();
        else if (auto *t = qobject_cast<QTextEdit *>(w); t && t->isReadOnly())
            text = t->toPlainText();
        text = text.simplified();
        while (text.endsWith(u';') || text.endsWith(u','))
            text.chop(1);
        if (text.isEmpty())
            continue;
        if (auto *box = qobject_cast<QGroupBox *>(w->parentWidget());
            box && !PlainText(box->title()).isEmpty())
            text = PlainText(box->title()) + QStringLiteral(": ") + text;
        parts.append(text);
    }
    for (QPushButton *b : Dialog->findChildren<QPushButton *>())
        if (b->isDefault() && b->isVisibleTo(Dialog)) {
            QString caption = b->text();
            caption.remove(u'&');
            parts.append(QStringLiteral("кнопка по умолчанию ") + caption.simplified());
            break;
        }
    return parts.join(QStringLiteral("; "));
}

QString SpokenName(QWidget *Widget)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(Widget);
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

void NameControls(QWidget *Root)
{
    if (!Root)
        return;
    NameOne(Root);
    for (QWidget *w : Root->findChildren<QWidget *>())
        NameOne(w);
}

void NameControlsOnShow(QObject *Owner)
{
    qApp->installEventFilter(new TNamer(Owner));
    QAccessible::installUpdateHandler(NoteUpdate);
}

TQuietForReader::TQuietForReader()
    : FPrevious(QAccessible::installUpdateHandler([](QAccessibleEvent *) {}))
{
}

TQuietForReader::~TQuietForReader()
{
    QAccessible::installUpdateHandler(FPrevious);
}
