/*
 * Shows a lottery ticket as text labels laid over a picture of the blank form. The constructor
 * puts the picture and the title labels on the caller's panel; later calls find labels by object
 * name and change their text, while the grid's number labels are deleted and made anew for each
 * ticket. The panel is the parent of all of them and frees them, so it must outlive this object.
 */
#include "generator/GenPicture.h"

#include "face/CellPos.h"
#include "face/Pictures.h"
#include "face/TicketFace.h"
#include "shell/ShellFonts.h"

#include <QLabel>

namespace {
QFont AirFont()
{
    QFont f(ArialFamily);
    // Sized in pixels because the label boxes are fixed in pixels too.
    f.setPixelSize(9);
    return f;
}

QLabel *NewLabel(
    QWidget *Panel, const QString &Name, const QRect &Box, const QFont &Font, const QString &Text)
{
    auto *l = new QLabel(Panel);
    l->setObjectName(Name);
    l->setTextFormat(Qt::PlainText); // titles come from the draw file
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setFont(Font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    l->setGeometry(Box);
    l->setText(Text);
    // A child added to a parent already on screen stays hidden until shown, and the grid's labels
    // are made at such times.
    l->show();
    return l;
}
} // namespace

TGenPicture::TGenPicture(QWidget *GPanel1)
    : FPanel(GPanel1)
{
    // Created before the labels, so they stack above it.
    auto *image = new QLabel(FPanel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(1, 1, 450, 212);
    image->setScaledContents(true);
    image->setPixmap(ResPicture(QStringLiteral("BILET"), FPanel->devicePixelRatioF()));
    const QFont bold = WindowFont(true), air = AirFont();
    NewLabel(FPanel, QStringLiteral("GTirLab"), QRect(254, 53, 39, 13), bold, QString());
    NewLabel(FPanel, QStringLiteral("GSerLab"), QRect(227, 111, 90, 13), bold, QString());
    NewLabel(FPanel, QStringLiteral("GNomLab"), QRect(227, 125, 90, 13), bold, QString());
    NewLabel(FPanel, QStringLiteral("GEfirLab"), QRect(206, 142, 130, 13), air, QString());
    NewLabel(FPanel, QStringLiteral("Label3"), QRect(206, 154, 130, 13), air, SLChannelText(0));
    NewLabel(FPanel, QStringLiteral("Label4"), QRect(206, 165, 130, 13), air, SLChannelText(1));
}

QString TGenPicture::CellLabelName(int Row, int Col)
{
    return QStringLiteral("GLabelcb_%1_%2").arg(Row).arg(Col);
}

QLabel *TGenPicture::FindLabel(const QString &Name) const
{
    // Direct children only: a label of the same name inside a widget nested on the panel is not
    // taken for one of these. Null when there is none.
    return FPanel->findChild<QLabel *>(Name, Qt::FindDirectChildrenOnly);
}

void TGenPicture::ShowTitle(const QString &NomTir, const QString &SerText, const QString &EfirText)
{
    const std::pair<const char *, QString> texts[]
        = { { "GTirLab", NomTir }, { "GSerLab", SerText }, { "GEfirLab", EfirText } };
    for (const auto &[name, text] : texts)
        if (QLabel *l = FindLabel(QLatin1String(name)))
            l->setText(text);
}

void TGenPicture::ShowNumber(const QString &NomText)
{
    if (QLabel *l = FindLabel(QStringLiteral("GNomLab")))
        l->setText(NomText);
}

void TGenPicture::FreeCellLabels()
{
    // Deleting null does nothing, so blank cells need no test.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 9; ++c)
            delete FindLabel(CellLabelName(r, c));
}

void TGenPicture::ShowGrid(const TTicketGrid &Grid)
{
    // The old labels go first: left in place, they would show through blank cells and share names
    // with the new ones.
    FreeCellLabels();
    const QFont bold = WindowFont(true);
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 6; ++r) {
            if (Grid[r][c] == 0)
                continue;
            // The grid counts from 0, the names from 1: a number in Grid[0][4] gets the label
            // "GLabelcb_1_5".
            const TCellPos cell = SLCellPos[r][c];
            NewLabel(FPanel, CellLabelName(r + 1, c + 1), QRect(cell.X + 1, cell.Y + 1, 14, 13), bold,
                QString::number(Grid[r][c]));
        }
}
