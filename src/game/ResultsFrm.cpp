/*
 * Takes the numbers of a past draw as text and closes with OK once they parse. OK hands the text
 * and the lottery to the parser; success stores the draw for the caller and accepts, a fault goes
 * into the red label and the line it names is selected. Any edit hides the fault again.
 */
#include "game/ResultsFrm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

TResultsFrm::TResultsFrm(int Lottery, QWidget *Parent)
    : QDialog(Parent)
    , FLottery(Lottery)
{
    setObjectName(QStringLiteral("ResultsFrm"));
    setWindowTitle(QStringLiteral("Проверить по результатам тиража"));
    resize(520, 400);
    auto *col = new QVBoxLayout(this);
    auto *hint = new QLabel(
        QStringLiteral("Вставьте или наберите выпавшие числа тиража по турам, как их печатают в таблицах "
                       "результатов: по строке на тур (\"I тур: 12 5 ...\") или числа с пустой строкой "
                       "между турами. Билеты будут проверены так, как если бы числа вводились во время "
                       "трансляции."),
        this);
    hint->setObjectName(QStringLiteral("HintLab"));
    hint->setWordWrap(true);
    col->addWidget(hint);
    ResultsMemo = new QPlainTextEdit(this);
    ResultsMemo->setObjectName(QStringLiteral("ResultsMemo"));
    ResultsMemo->setTabChangesFocus(true);
    col->addWidget(ResultsMemo, 1);
    ErrorLab = new QLabel(this);
    ErrorLab->setObjectName(QStringLiteral("ErrorLab"));
    ErrorLab->setWordWrap(true);
    // The label's own palette is copied and put back, so its other colours stay as they were.
    QPalette red = ErrorLab->palette();
    red.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
    ErrorLab->setPalette(red);
    ErrorLab->hide();
    col->addWidget(ErrorLab);
    // A fault shown goes once the text is changed.
    connect(ResultsMemo, &QPlainTextEdit::textChanged, this, [this] { ErrorLab->hide(); });
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->setObjectName(QStringLiteral("Buttons"));
    // Changing the text of a standard button keeps its role, so accepted and rejected still come
    // from the right ones.
    Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Проверить"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("О&тмена"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &TResultsFrm::OkBtnClick);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(Buttons);
    ResultsMemo->setFocus();
}

void TResultsFrm::OkBtnClick()
{
    QString error;
    // The parser writes straight into FResults, so Results() is to be read after the dialog was
    // accepted.
    if (ParsePublishedDraw(FLottery, ResultsMemo->toPlainText(), &FResults, &error)) {
        accept();
        return;
    }
    ErrorLab->setText(error);
    ErrorLab->show();
    // The cursor goes to the line named.
    static const QRegularExpression lineNo(QStringLiteral("^Строка (\\d+):"));
    const QRegularExpressionMatch m = lineNo.match(error);
    if (m.hasMatch()) {
        const QTextBlock block = ResultsMemo->document()->findBlockByNumber(m.captured(1).toInt() - 1);
        if (block.isValid()) {
            QTextCursor c(block);
            // Keeping the anchor at the line's start selects the whole line.
            c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            ResultsMemo->setTextCursor(c);
        }
    }
    ResultsMemo->setFocus();
}

void TResultsFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // The zero timer fires from the event loop, after this handler has returned, so the hook can
    // close the dialog with exec() already running.
    if (OnShown)
        QTimer::singleShot(0, this, [this] { OnShown(*this); });
}
