#include "update/InfoMenu.h"

#include "shell/MessageBox.h"
#include "update/FindNewFrm.h"
#include "update/UpdateCheck.h"
#include "widgets/AboutFrm.h"

#include <QDesktopServices>
#include <utility>

namespace {
TUrlOpener &Opener()
{
    static TUrlOpener opener;
    return opener;
}
} // namespace

TUrlOpener SetUrlOpener(TUrlOpener Opener_)
{
    return std::exchange(Opener(), std::move(Opener_));
}

bool OpenAddress(const QUrl &Address)
{
    const bool opened = Opener() ? Opener()(Address) : QDesktopServices::openUrl(Address);
    if (!opened)
        ErrorBox(QStringLiteral("Произошла ошибка."));
    return opened;
}

void WebHomeItemClick()
{
    OpenAddress(QUrl(HomePageUrl()));
}

void MailItemClick()
{
    OpenAddress(QUrl(QStringLiteral("mailto:") + FeedbackAddress));
}

void UpdateItemClick(QWidget *Parent)
{
    TFindNewFrm frm(Parent);
    frm.exec();
}

void AboutItemClick(QWidget *Parent)
{
    TAboutFrm frm(Parent);
    frm.exec();
}
