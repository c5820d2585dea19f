#include "shell/ProgramStyle.h"

#include <QIconEngine>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace {

// An icon made the first time it is drawn. Every menu bar asks its style
// for the arrow of its overflow button when it is made; reading that
// picture loads all of Qt's image plugins (~3 ms and six libraries), for a
// button that shows only when the window is too narrow for the menus.
class TDeferredIconEngine : public QIconEngine {
public:
    explicit TDeferredIconEngine(std::function<QIcon()> Make)
        : FMake(std::make_shared<TMade>(std::move(Make)))
    {
    }

    void paint(QPainter *Painter, const QRect &Rect, QIcon::Mode Mode, QIcon::State State) override
    {
        Icon().paint(Painter, Rect, Qt::AlignCenter, Mode, State);
    }
    QPixmap pixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State) override
    {
        return Icon().pixmap(Size, Mode, State);
    }
    QPixmap scaledPixmap(const QSize &Size, QIcon::Mode Mode, QIcon::State State, qreal Scale) override
    {
        return Icon().pixmap(Size, Scale, Mode, State);
    }
    QSize actualSize(const QSize &Size, QIcon::Mode Mode, QIcon::State State) override
    {
        return Icon().actualSize(Size, Mode, State);
    }
    QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override
    {
        return Icon().availableSizes(Mode, State);
    }
    // Asked when buttons are laid out: a style's own arrow is never empty.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("TDeferredIconEngine"); }
    QIconEngine *clone() const override { return new TDeferredIconEngine(*this); }

private:
    struct TMade {
        explicit TMade(std::function<QIcon()> Make)
            : Make(std::move(Make))
        {
        }
        std::function<QIcon()> Make;
        std::optional<QIcon> Icon;
    };
    const QIcon &Icon()
    {
        if (!FMake->Icon)
            FMake->Icon = FMake->Make();
        return *FMake->Icon;
    }
    std::shared_ptr<TMade> FMake; // shared by the copies a QIcon makes
};

class TProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap Which, const QStyleOption *Option, const QWidget *Widget) const override
    {
        if (Which != SP_ToolBarHorizontalExtensionButton && Which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(Which, Option, Widget);
        // Made later, without the option and widget of this moment: the
        // base style's arrow depends on neither but the layout direction.
        const QPointer<QStyle> base = baseStyle();
        const bool rightToLeft = Widget ? Widget->isRightToLeft() : false;
        return QIcon(new TDeferredIconEngine([base, Which, rightToLeft] {
            QStyleOption option;
            option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
            const QStyle *style = base ? base.data() : QApplication::style();
            return style->standardIcon(Which, &option);
        }));
    }
};

} // namespace

QStyle *NewProgramStyle()
{
    QStyle *fusion = QStyleFactory::create(ProgramStyleKey);
    return fusion ? new TProgramStyle(fusion) : nullptr;
}
