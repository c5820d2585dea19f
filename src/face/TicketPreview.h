#pragma once
// The picture of the printed ticket on the entry page: the lottery's template
// picture with named labels laid over it, each created when first needed, found
// again by its name and freed when the page closes. A label that does not exist
// gives none: setting its text or freeing it does nothing.
#include "storage/DrawFile.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <array>

class QLabel;
class QWidget;

class TTicketPreview {
public:
    // Everything is laid on ImgPanel, at positions relative to it.
    explicit TTicketPreview(QWidget *ImgPanel);

    static constexpr int TemplateLeft = 35;
    static constexpr int TemplateTop = 25;

    // Read the draw's title (number, date; "Ваше лото" also the series) from
    // the lottery's draw file, lay the template and its fixed labels, and
    // move the banner "SP2" and the panel "ProvPanel" below the picture. A
    // template already laid is freed first.
    void BuildSLTemplate();
    void BuildVLTemplate();

    // Shows Text in cell (Row, Col), both from 0, in place of what the cell showed.
    void PlaceDigitLabel(int Row, int Col, const QString &Text);
    void FreeDigitLabel(int Row, int Col);
    void FreeDigitLabels();

    // What leaving the ticket fields shows: the "Суперлото" ticket number, and the
    // "Ваше лото" series with number and "Миг удачи" numbers. An empty field
    // leaves its label as it is; so does a call for the other lottery's picture.
    void Nom1EditExit(const QString &Nom1Text);
    void GroupBox2Exit(const QString &Nom2Text, const std::array<QString, 3> &MigTexts);

    // After a save: the ticket-number labels go blank, the number labels go.
    void ClearTicket();

    // Removes the picture and every label on it.
    void FreeTemplate();

    QLabel *FindLabel(const QString &Name) const;
    static QString DigitLabelName(int Row, int Col);
    // LotteryNone until a template is built.
    int Lottery() const { return FLottery; }
    // The title the template shows, read when it was built; a missing part
    // reads "Пусто". A "Ваше лото" draw without a series has "ВЛ-" + number.
    const QString &NomTir() const { return FTitle.NomTir; }
    const QString &DataTir() const { return FTitle.DataTir; }
    const QString &SerTir() const { return FTitle.SerTir; }
    // The series the "Ваше лото" ticket number is shown with.
    void SetSerTir(const QString &SerTir) { FTitle.SerTir = SerTir; }

private:
    enum class Size { Fixed, ToText };
    QLabel *MakeLabel(const QString &Name, const QRect &Rect, const QFont &Font, Qt::Alignment Align,
        const QString &Text, Size Sizing = Size::Fixed);
    // Text for the label Name, made first with the given look when missing.
    void ShowText(const QString &Name, const QRect &Rect, const QFont &Font, Qt::Alignment Align,
        const QString &Text, Size Sizing = Size::Fixed);
    void FreeLabel(const QString &Name);
    void LayTemplate(const QString &Picture);
    void PlaceBelowPicture();

    void ReadTitle(int Lottery);

    QWidget *FPanel;
    int FLottery = 0;
    TDrawTitle FTitle;
};
