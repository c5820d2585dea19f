#include "access/LargePrint.h"

#include "settings/Settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

namespace {
// What a widget looked like at 100%, kept on it the first time it is scaled.
const char BaseFont[] = "tiravoLargePrintFont";
const char BaseGeometry[] = "tiravoLargePrintGeometry";
const char BaseMin[] = "tiravoLargePrintMin";
const char BaseMax[] = "tiravoLargePrintMax";
const char BaseSections[] = "tiravoLargePrintSections";
const char BaseScaledContents[] = "tiravoLargePrintScaledContents";
const char KeepLabels[] = "tiravoLargePrintKeepLabels";

QString StoreKey(const QString &Page)
{
    return QStringLiteral("LargePrint/") + Page;
}

// A parent that places its children itself: a scroll area (its viewport, bars
// and headers, and what scrolls in it), a splitter, a tab widget.
bool PlacesItsChildren(const QWidget *Parent)
{
    if (qobject_cast<const QAbstractScrollArea *>(Parent) || qobject_cast<const QSplitter *>(Parent)
        || qobject_cast<const QTabWidget *>(Parent))
        return true;
    auto *area = Parent->parentWidget() ? qobject_cast<const QAbstractScrollArea *>(Parent->parentWidget())
                                        : nullptr;
    return area && area->viewport() == Parent;
}

int Scaled(int V, int Percent)
{
    return (V * Percent + 50) / 100;
}

QSize Scaled(QSize S, int Percent, bool KeepMax)
{
    auto one = [&](int v) {
        return KeepMax && v >= QWIDGETSIZE_MAX ? v : std::min(QWIDGETSIZE_MAX, Scaled(v, Percent));
    };
    return { one(S.width()), one(S.height()) };
}

// Keeps a value of the widget at 100% the first time; gives it back after.
template <class T> T Base(QWidget *W, const char *Name, const T &Now)
{
    const QVariant v = W->property(Name);
    if (v.isValid())
        return v.value<T>();
    W->setProperty(Name, QVariant::fromValue(Now));
    return Now;
}

void ScaleFont(QWidget *W, int Percent, bool Root)
{
    // A widget that takes its font from its parent is scaled with the parent.
    if (!Root && !W->testAttribute(Qt::WA_SetFont))
        return;
    QFont f = Base(W, BaseFont, W->font());
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * Percent / 100.0);
    else if (f.pixelSize() > 0)
        f.setPixelSize(Scaled(f.pixelSize(), Percent));
    W->setFont(f);
}

void ScaleSizes(QWidget *W, int Percent)
{
    const QSize min = Base(W, BaseMin, W->minimumSize());
    const QSize max = Base(W, BaseMax, W->maximumSize());
    if (!min.isNull())
        W->setMinimumSize(Scaled(min, Percent, false));
    if (max.width() < QWIDGETSIZE_MAX || max.height() < QWIDGETSIZE_MAX)
        W->setMaximumSize(Scaled(max, Percent, true));
    // A picture grows with its place (the printed ticket under its labels).
    if (auto *l = qobject_cast<QLabel *>(W); l && !l->pixmap().isNull())
        l->setScaledContents(
            Base(W, BaseScaledContents, l->hasScaledContents()) || Percent != TLargePrint::Smallest);
    // A control placed by hand (its parent has no layout) moves and grows.
    QWidget *parent = W->parentWidget();
    if (parent && !parent->layout() && !PlacesItsChildren(parent)) {
        const QRect g = Base(W, BaseGeometry, W->geometry());
        W->setGeometry(Scaled(g.x(), Percent), Scaled(g.y(), Percent), Scaled(g.width(), Percent),
            Scaled(g.height(), Percent));
    }
}

void ScaleSections(QHeaderView *H, int Percent)
{
    QVariantList base = H->property(BaseSections).toList();
    if (base.isEmpty()) {
        base.append(H->defaultSectionSize());
        base.append(H->minimumSectionSize());
        for (int i = 0; i < H->count(); ++i)
            base.append(H->sectionSize(i));
        H->setProperty(BaseSections, base);
    }
    // The least a section may be, never above what the sections were: the
    // least a header reports may be larger than the sizes it was given.
    int least = base[1].toInt();
    for (qsizetype i = 0; i < base.size(); ++i)
        if (i != 1)
            least = std::min(least, base[i].toInt());
    H->setMinimumSectionSize(Scaled(least, Percent));
    H->setDefaultSectionSize(Scaled(base[0].toInt(), Percent));
    for (int i = 0; i < H->count(); ++i)
        H->resizeSection(i, Scaled(i + 2 < base.size() ? base[i + 2].toInt() : base[0].toInt(), Percent));
}
} // namespace

TLargePrint::TLargePrint(QWidget *Page, const QString &Key)
    : QObject(Page)
    , FPage(Page)
    , FKey(Key)
{
    setObjectName(QStringLiteral("LargePrint"));
    struct TKey {
        QKeySequence Keys;
        void (TLargePrint::*Act)();
    };
    const TKey keys[] = {
        { QKeySequence(Qt::CTRL | Qt::Key_Plus), &TLargePrint::Larger },
        { QKeySequence(Qt::CTRL | Qt::Key_Equal), &TLargePrint::Larger }, // "+" without Shift
        { QKeySequence(Qt::CTRL | Qt::Key_Minus), &TLargePrint::Smaller },
        { QKeySequence(Qt::CTRL | Qt::Key_0), &TLargePrint::Normal },
    };
    for (const TKey &k : keys) {
        auto *s = new QShortcut(k.Keys, Page);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.Act);
    }
    FPercent = StoredPercent(Key);
    if (FPercent != Smallest)
        Apply();
}

int TLargePrint::StoredPercent(const QString &Key)
{
    bool ok = false;
    const QSettings store(
        QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication));
    const int p = store.value(StoreKey(Key)).toString().toInt(&ok);
    if (!ok)
        return Smallest;
    return std::clamp((p + Step / 2 - Smallest) / Step * Step + Smallest, int(Smallest), int(Largest));
}

void TLargePrint::SetPercent(int Percent)
{
    Percent
        = std::clamp((Percent - Smallest + Step / 2) / Step * Step + Smallest, int(Smallest), int(Largest));
    if (Percent == FPercent)
        return;
    FPercent = Percent;
    QSettings store(QString::fromLatin1(SettingsOrganization), QString::fromLatin1(SettingsApplication));
    store.setValue(StoreKey(FKey), QString::number(Percent));
    store.sync();
    Apply();
}

namespace {
int Depth(const QWidget *W)
{
    int d = 0;
    for (; W; W = W->parentWidget())
        ++d;
    return d;
}

// Large, a container asks for the room of what it holds: the least its
// layout needs, and the corner of the controls placed in it by hand, so that
// the page grows and scrolls rather than cutting them. Innermost first.
void MakeRoom(QWidget *Page, int Percent)
{
    QList<QWidget *> all = Page->findChildren<QWidget *>();
    std::stable_sort(all.begin(), all.end(), [](QWidget *a, QWidget *b) { return Depth(a) > Depth(b); });
    all.append(Page);
    for (QWidget *w : all) {
        if (w->isWindow() && w != Page)
            continue;
        if (qobject_cast<QAbstractScrollArea *>(w) || PlacesItsChildren(w))
            continue;
        QSize need = Scaled(Base(w, BaseMin, w->minimumSize()), Percent, false);
        if (Percent > TLargePrint::Smallest) {
            if (QLayout *l = w->layout())
                need = need.expandedTo(l->totalMinimumSize());
            for (QObject *o : w->children()) {
                auto *c = qobject_cast<QWidget *>(o);
                if (!c || c->isWindow() || c->isHidden() || (w->layout() && w->layout()->indexOf(c) >= 0))
                    continue;
                need = need.expandedTo(QSize(c->geometry().right() + 1, c->geometry().bottom() + 1));
            }
        }
        w->setMinimumSize(need.boundedTo(w->maximumSize()));
    }
}
} // namespace

void KeepLabelsAsDrawn(QWidget *Container)
{
    Container->setProperty(KeepLabels, true);
}

void TLargePrint::Apply()
{
    ScaleFont(FPage, FPercent, true);
    for (QWidget *w : FPage->findChildren<QWidget *>()) {
        if (w->isWindow())
            continue;
        if (qobject_cast<QLabel *>(w) && w->parentWidget()
            && w->parentWidget()->property(KeepLabels).toBool())
            continue;
        ScaleFont(w, FPercent, false);
        ScaleSizes(w, FPercent);
        if (auto *t = qobject_cast<QTableView *>(w)) {
            ScaleSections(t->horizontalHeader(), FPercent);
            ScaleSections(t->verticalHeader(), FPercent);
        }
    }
    MakeRoom(FPage, FPercent);
    if (OnScaled)
        OnScaled(FPercent);
}

TLargePrint *TLargePrint::Of(QWidget *Widget)
{
    for (QWidget *w = Widget; w; w = w->parentWidget())
        if (auto *lp = w->findChild<TLargePrint *>(QStringLiteral("LargePrint"), Qt::FindDirectChildrenOnly))
            return lp;
    return nullptr;
}

QScrollArea *ScrolledPage(QWidget *Page)
{
    auto *area = new QScrollArea;
    area->setObjectName(Page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus); // no stop of its own for Tab: it follows the focus
    area->setWidget(Page);
    QObject::connect(
        qApp, &QApplication::focusChanged, area, [a = QPointer<QScrollArea>(area)](QWidget *, QWidget *Now) {
            if (a && Now && a->widget() && a->widget()->isAncestorOf(Now))
                a->ensureWidgetVisible(Now, 8, 8);
        });
    return area;
}
