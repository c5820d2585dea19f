/*
 * Lays a ticket picture and its text labels as direct children of one panel. An object name is the
 * only link to a label: no label pointer is kept, so later calls look it up again. A build call
 * frees the former template, reads the title from the draw file and records the lottery; after
 * that the recorded lottery picks the cell table and makes the calls meant for the other ticket
 * return early.
 */
#include "face/TicketPreview.h"

#include "face/CellPos.h"
#include "face/Pictures.h"
#include "face/TicketFace.h"
#include "face/TicketFonts.h"
#include "shell/MyConst.h"

#include <QLabel>
#include <QWidget>

namespace {

const Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignTop;
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignTop;

QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Every label name the two templates may carry, the number labels aside.
const char *const TemplateLabels[] = { "ShablonImage", "TiragLab", "DataLab", "NomerLab", "SeriaLab",
    "Prov1Lab", "Prov2Lab", "SerLabGor", "Mig1Lab", "Mig2Lab", "Mig3Lab" };

QRect At(int Left, int Top, int Width, int Height)
{
    return QRect(Left, Top, Width, Height);
}

} // namespace

void TTicketPreview::ReadTitle(int Lottery)
{
    TDataFile file(DrawFilePath(Lottery));
    const QString empty = S("Пусто");
    FTitle = ReadDrawTitle(file, empty);
    // The number is tested too, so that the placeholder does not end up inside a series: draw "77"
    // without a series gives "ВЛ-77", a draw without either keeps "Пусто".
    if (Lottery == LotteryVL && FTitle.SerTir == empty && FTitle.NomTir != empty)
        FTitle.SerTir = S("ВЛ-") + FTitle.NomTir;
}

TTicketPreview::TTicketPreview(QWidget *ImgPanel)
    : FPanel(ImgPanel)
{
}

QString TTicketPreview::DigitLabelName(int Row, int Col)
{
    return QStringLiteral("DigitLab_%1_%2").arg(Row).arg(Col);
}

QLabel *TTicketPreview::FindLabel(const QString &Name) const
{
    // A label of the same name deeper inside a child widget is not taken for one of ours.
    return FPanel->findChild<QLabel *>(Name, Qt::FindDirectChildrenOnly);
}

QLabel *TTicketPreview::MakeLabel(const QString &Name, const QRect &Rect, const QFont &Font,
    Qt::Alignment Align, const QString &Text, Size Sizing)
{
    auto *label = new QLabel(FPanel);
    label->setObjectName(Name);
    // Titles come from the draw file: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(Font);
    label->setAlignment(Align);
    // Clicks go to what lies beneath, as if the label were not there.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The text stays black whatever colour the panel's palette would hand down.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    label->setText(Text);
    // With ToText just the top left corner of Rect counts, which is why such callers pass a size
    // of 0 x 0.
    if (Sizing == Size::ToText) {
        label->move(Rect.topLeft());
        label->adjustSize();
    } else {
        label->setGeometry(Rect);
    }
    // Remembered so a later text can size it again.
    label->setProperty("sizedToText", Sizing == Size::ToText);
    // A child added to a panel already on the screen stays hidden until it is shown.
    label->show();
    return label;
}

void TTicketPreview::ShowText(const QString &Name, const QRect &Rect, const QFont &Font, Qt::Alignment Align,
    const QString &Text, Size Sizing)
{
    // A label that exists keeps its place, font and alignment; Rect, Font, Align and Sizing matter
    // just for the first call under a name.
    QLabel *label = FindLabel(Name);
    if (!label) {
        MakeLabel(Name, Rect, Font, Align, Text, Sizing);
        return;
    }
    label->setText(Text);
    if (label->property("sizedToText").toBool())
        label->adjustSize();
}

void TTicketPreview::FreeLabel(const QString &Name)
{
    // Deleting the widget also takes it off the panel; a name not found gives null, and deleting
    // null does nothing.
    delete FindLabel(Name);
}

void TTicketPreview::LayTemplate(const QString &Picture)
{
    const QPixmap pm = ResPicture(Picture, FPanel->devicePixelRatioF());
    // Made before the text labels: later siblings stack above earlier ones, so the picture stays
    // behind the texts.
    auto *image = new QLabel(FPanel);
    image->setObjectName(QStringLiteral("ShablonImage"));
    image->setPixmap(pm);
    // The size is in screen units, not pixels: a picture 900 pixels wide with a ratio of 2 takes
    // 450.
    image->setGeometry(QRect(QPoint(TemplateLeft, TemplateTop), pm.deviceIndependentSize().toSize()));
    image->show();
}

void TTicketPreview::PlaceBelowPicture()
{
    // FLottery must be set by now. "Ваше лото" puts the banner at 226 + 50 = 276 and the panel 30
    // lower at 306, "Суперлото" at 262 and 292. Without a banner the panel still lands at the same
    // height.
    const int height = FLottery == LotteryVL ? 226 : 212;
    QWidget *banner = FPanel->findChild<QWidget *>(QStringLiteral("SP2"));
    if (banner)
        banner->move(banner->x(), height + 50);
    if (QWidget *prov = FPanel->findChild<QWidget *>(QStringLiteral("ProvPanel")))
        prov->move(prov->x(), (banner ? banner->y() : height + 50) + 30);
}

void TTicketPreview::BuildSLTemplate()
{
    // Must come before FLottery is set below, since FreeTemplate puts it back to LotteryNone.
    if (FLottery != LotteryNone)
        FreeTemplate();
    ReadTitle(LotterySL);
    FLottery = LotterySL;
    LayTemplate(QStringLiteral("BILET"));
    const QFont bold = WindowFont(true), small = ArialFont(7, true);
    MakeLabel(QStringLiteral("TiragLab"), At(285, 77, 44, 13), bold, Centred, FTitle.NomTir);
    MakeLabel(QStringLiteral("SeriaLab"), At(263, 136, 90, 13), bold, Centred, SLSeriaText(FTitle.NomTir));
    MakeLabel(QStringLiteral("DataLab"), At(233, 167, 150, 13), small, Centred, SLEfirText(FTitle.DataTir));
    MakeLabel(QStringLiteral("Prov1Lab"), At(241, 180, 130, 13), small, Centred, SLChannelText(0));
    MakeLabel(QStringLiteral("Prov2Lab"), At(241, 192, 130, 13), small, Centred, SLChannelText(1));
    PlaceBelowPicture();
}

void TTicketPreview::BuildVLTemplate()
{
    if (FLottery != LotteryNone)
        FreeTemplate();
    ReadTitle(LotteryVL);
    FLottery = LotteryVL;
    LayTemplate(QStringLiteral("BILET2"));
    const QFont arial = ArialFont(8, true);
    MakeLabel(QStringLiteral("TiragLab"), At(56, 157, 22, 14), arial, Centred, FTitle.NomTir);
    MakeLabel(QStringLiteral("DataLab"), At(115, 101, 0, 0), arial, Left,
        FormatDrawDate(LotteryVL, FTitle.DataTir), Size::ToText);
    PlaceBelowPicture();
}

void TTicketPreview::PlaceDigitLabel(int Row, int Col, const QString &Text)
{
    if (Row < 0 || Row > 5 || Col < 0 || Col > 8)
        return;
    const QString name = DigitLabelName(Row, Col);
    // The old label goes first; two children of one name would leave FindLabel with just one of
    // them to find and free.
    FreeLabel(name);
    // The tables are relative to the picture, so the picture's own offset in the panel is added to
    // the cell.
    const TCellPos cell = (FLottery == LotteryVL ? VLCellPos : SLCellPos)[Row][Col];
    MakeLabel(name, At(cell.X + TemplateLeft, cell.Y + TemplateTop, DigitLabelWidth, DigitLabelHeight),
        WindowFont(true), Centred, Text);
}

void TTicketPreview::FreeDigitLabel(int Row, int Col)
{
    FreeLabel(DigitLabelName(Row, Col));
}

void TTicketPreview::FreeDigitLabels()
{
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c)
            FreeDigitLabel(r, c);
}

void TTicketPreview::Nom1EditExit(const QString &Nom1Text)
{
    if (Nom1Text.isEmpty() || FLottery == LotteryVL)
        return;
    ShowText(
        QStringLiteral("NomerLab"), At(263, 149, 90, 13), WindowFont(true), Centred, SLNomerText(Nom1Text));
}

void TTicketPreview::GroupBox2Exit(const QString &Nom2Text, const std::array<QString, 3> &MigTexts)
{
    if (FLottery == LotterySL)
        return;
    const QFont arial8 = ArialFont(8, true), arial12 = ArialFont(12, true);
    if (!Nom2Text.isEmpty())
        ShowText(QStringLiteral("SerLabGor"), At(78, 123, 0, 0), arial8, Left,
            VLSeriaNomerText(FTitle.SerTir, Nom2Text), Size::ToText);
    for (int k = 0; k < 3; ++k) {
        // The three labels stand 39 apart, at 368, 407 and 446.
        if (!MigTexts[k].isEmpty())
            ShowText(QStringLiteral("Mig%1Lab").arg(k + 1), At(368 + 39 * k, 220, 20, 19), arial12, Centred,
                MigTexts[k]);
    }
}

void TTicketPreview::ClearTicket()
{
    // These labels are emptied, not deleted, so the next ShowText fills them again in the same
    // place.
    for (const char *name : { "NomerLab", "SerLabGor", "Mig1Lab", "Mig2Lab", "Mig3Lab" }) {
        if (QLabel *label = FindLabel(QString::fromLatin1(name)))
            label->clear();
    }
    FreeDigitLabels();
}

void TTicketPreview::FreeTemplate()
{
    // The list includes the picture's own label; names the current template did not use are passed
    // over.
    for (const char *name : TemplateLabels)
        FreeLabel(QString::fromLatin1(name));
    FreeDigitLabels();
    FLottery = LotteryNone;
}
