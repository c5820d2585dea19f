/*
 * Turns a request into a message box and returns the button chosen. ConfirmBox, InfoBox, ErrorBox
 * and WarningBox fill in a request for AskUser, which calls the installed answer if there is one
 * and otherwise builds and runs a real box. The answer is a single value shared by the whole
 * program. A TMessageRecorder swaps itself in when made and puts the earlier answer back when
 * destroyed, so nested recorders must end in reverse order.
 */
#include "shell/MessageBox.h"
#include "shell/FixedDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QSpacerItem>

namespace {
TMessageAnswer &CurrentAnswer()
{
    // Made at first use, so it exists even for a caller running during static initialisation.
    static TMessageAnswer answer;
    return answer;
}

QString ButtonText(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok:
        return QStringLiteral("&OK");
    case QMessageBox::Cancel:
        return QStringLiteral("О&тмена");
    case QMessageBox::Yes:
        return QStringLiteral("&Да");
    case QMessageBox::No:
        return QStringLiteral("&Нет");
    default:
        // Empty tells CreateMessageBox to leave the button's own text alone.
        return {};
    }
}
} // namespace

QString DisplayText(const QString &Text)
{
    QString s = Text;
    // The pairs go before the lone "\r": replaced first, that would turn "\n\r" into two line
    // breaks.
    s.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

std::unique_ptr<QMessageBox> CreateMessageBox(const TMessageRequest &Request, QWidget *Parent)
{
    if (!Parent)
        Parent = QApplication::activeWindow();
    auto box = std::make_unique<QMessageBox>(
        Request.Icon, Request.Caption, DisplayText(Request.Text), Request.Buttons, Parent);
    // Keeps a text that happens to contain tags from being shown as rich text.
    box->setTextFormat(Qt::PlainText);
    DressAsFixedDialog(box.get());
    // An empty title would be replaced by the program's name; a blank stays blank.
    if (Request.Caption.isEmpty())
        box->setWindowTitle(QStringLiteral(" "));
    // Room on the title bar for the whole caption beside the window's buttons;
    // the title bar's font is the desktop's, often larger than ours.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        QFont titleFont = box->font();
        titleFont.setBold(true);
        // A caption 100 pixels wide asks for 320: twice its width plus 120.
        const int minWidth = QFontMetrics(titleFont).horizontalAdvance(Request.Caption) * 2 + 120;
        // A spacer without height in a new last row, across all columns, so it widens the box and
        // nothing else; the grid takes ownership of it.
        grid->addItem(new QSpacerItem(minWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    for (QAbstractButton *b : box->buttons()) {
        const QString text = ButtonText(box->standardButton(b));
        if (!text.isEmpty())
            b->setText(text);
        b->setIcon(QIcon()); // plain buttons, as message boxes have them
    }
    // A default button the box does not have is passed over.
    if (Request.Buttons & Request.DefaultButton)
        box->setDefaultButton(Request.DefaultButton);
    if (Request.Buttons & QMessageBox::Cancel)
        box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

QMessageBox::StandardButton AskUser(const TMessageRequest &Request)
{
    if (const TMessageAnswer &answer = CurrentAnswer())
        return answer(Request);
    std::unique_ptr<QMessageBox> box = CreateMessageBox(Request);
    box->exec();
    // Without a clicked button this gives NoButton, and the fallback below decides.
    const QMessageBox::StandardButton chosen = box->standardButton(box->clickedButton());
    if (chosen != QMessageBox::NoButton)
        return chosen;
    return (Request.Buttons & QMessageBox::Cancel) ? QMessageBox::Cancel : Request.DefaultButton;
}

TMessageAnswer SetMessageAnswer(TMessageAnswer Answer)
{
    TMessageAnswer previous = std::move(CurrentAnswer());
    // A moved-from std::function has an unspecified state, so the new answer is assigned straight
    // away, even when it is empty.
    CurrentAnswer() = std::move(Answer);
    return previous;
}

bool ConfirmBox(const QString &Text, int DefaultButton)
{
    TMessageRequest r;
    r.Caption = QStringLiteral("ВНИМАНИЕ !");
    r.Text = Text;
    r.Icon = QMessageBox::Question;
    r.Buttons = QMessageBox::Ok | QMessageBox::Cancel;
    r.DefaultButton = DefaultButton == 1 ? QMessageBox::Ok : QMessageBox::Cancel;
    return AskUser(r) == QMessageBox::Ok;
}

void InfoBox(const QString &Caption, const QString &Text)
{
    AskUser({ Caption, Text, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok });
}

void ErrorBox(const QString &Text)
{
    AskUser({ QStringLiteral("ОШИБКА !"), Text, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok });
}

void WarningBox(const QString &Text)
{
    AskUser({ QString(), Text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok });
}

TMessageRecorder::TMessageRecorder()
{
    // The lambda holds this, so the recorder must stay where it is while installed; copying is
    // deleted for that to hold.
    FPrevious = SetMessageAnswer([this](const TMessageRequest &r) {
        Requests.append(r);
        if (!Answers.isEmpty())
            return Answers.takeFirst();
        // Reached once Answers has run out, since takeFirst uses up one entry per question.
        return Always.value_or(r.DefaultButton);
    });
}

TMessageRecorder::~TMessageRecorder()
{
    SetMessageAnswer(std::move(FPrevious));
}
