/*
 * Asks for the number and date of a new draw and starts the draw file of the given lottery anew
 * with them. The constructor lays out the fixed-size form and ties its buttons to their slots;
 * OkBtnClick checks both fields, turns them into title records and has them replace the draw file.
 * It accepts the dialog after that write has succeeded, so the caller of an accepted dialog finds
 * the new title already on disk.
 */
#include "entry/TiragFrm.h"
#include "shell/FixedDialog.h"

#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "storage/DrawFile.h"
#include "widgets/DateField.h"
#include "widgets/KeyFilter.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TTiragFrm::TTiragFrm(int Lottery, QWidget *parent)
    : QDialog(parent)
    , FLottery(Lottery)
{
    setObjectName(QStringLiteral("TiragFrm"));
    MakeFixedDialog(this, QStringLiteral("Ввод нового тиража"), QSize(232, 118));

    auto *label1 = new QLabel(QStringLiteral("№ тиража"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(12, 12, 100, 16);
    TirEdit = new QLineEdit(this);
    TirEdit->setObjectName(QStringLiteral("TirEdit"));
    // Three characters at most, so the series made from it in OkBtnClick has at most six.
    TirEdit->setMaxLength(3);
    TirEdit->setGeometry(12, 30, 64, 21);
    TKeyFilter::Digits(TirEdit); // TirEditKeyPress

    auto *label2 = new QLabel(QStringLiteral("Дата проведения"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(96, 12, 124, 16);
    DateEdit = new TDateField(this);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setGeometry(96, 30, 124, 21);

    OkBtn = new QPushButton(QStringLiteral("&OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setGeometry(40, 78, 75, 25);
    OkBtn->setDefault(true);
    NoBtn = new QPushButton(QStringLiteral("О&тмена"), this);
    NoBtn->setObjectName(QStringLiteral("NoBtn"));
    NoBtn->setGeometry(125, 78, 75, 25);
    connect(OkBtn, &QPushButton::clicked, this, &TTiragFrm::OkBtnClick);
    connect(NoBtn, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects too

    // Without a screen the position is left to the system. A 232 x 118 form has its centre at
    // (115, 58), so a screen centre of (959, 519) puts its corner at (844, 461).
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TTiragFrm::OkBtnClick()
{
    if (TirEdit->text().isEmpty()) {
        ErrorBox(QStringLiteral("Укажите номер тиража !"));
        TirEdit->setFocus();
        return;
    }
    if (DateEdit->text() == TDateField::EmptyMask) {
        ErrorBox(QStringLiteral("Укажите дату розыгрыша !"));
        DateEdit->setFocus();
        return;
    }
    // The new title file is complete before it takes the old file's place, so
    // a failure halfway leaves the old draw as it was.
    QList<TTitleRecord> title;
    // For number 45 this lottery gets SerTir "ВЛ-45" ahead of NomTir "45"; another lottery gets no
    // SerTir record.
    if (FLottery == LotteryVL)
        title.append(
            { QStringLiteral("Title"), QStringLiteral("SerTir"), QStringLiteral("ВЛ-") + TirEdit->text() });
    title.append({ QStringLiteral("Title"), QStringLiteral("NomTir"), TirEdit->text() });
    title.append({ QStringLiteral("Title"), QStringLiteral("DataTir"), DateEdit->text() });
    // On failure the dialog stays open with its entries, so OK can be pressed again.
    if (!ReplaceWithTitleFile(DrawFilePath(FLottery), title)) {
        ErrorBox(QStringLiteral("Невозможно выполнить операцию с файлом данных !"));
        return;
    }
    accept();
}
