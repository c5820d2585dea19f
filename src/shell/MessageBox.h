#pragma once
// The program's message boxes. Every modal question goes through AskUser, so a
// test can answer it (TMessageRecorder) without a real modal loop.
#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct TMessageRequest {
    QString Caption;
    QString Text; // as the caller wrote it; line breaks may be "\n\r"
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons = QMessageBox::Ok;
    QMessageBox::StandardButton DefaultButton = QMessageBox::Ok; // the one Enter presses
};

using TMessageAnswer = std::function<QMessageBox::StandardButton(const TMessageRequest &)>;

// Asks the question and returns the button chosen (Escape or closing the box
// gives Cancel when the box has it, else its only button).
QMessageBox::StandardButton AskUser(const TMessageRequest &Request);
// Replaces the real boxes by Answer (an empty one restores them); returns the
// answer that was in place.
TMessageAnswer SetMessageAnswer(TMessageAnswer Answer);
// The real box for a request, built but not shown. Its parent is Parent or the
// active window.
std::unique_ptr<QMessageBox> CreateMessageBox(const TMessageRequest &Request, QWidget *Parent = nullptr);
// "\n\r", "\r\n" and a lone "\r" all end a line on screen.
QString DisplayText(const QString &Text);

// OK and Cancel; OK is the default button when DefaultButton is 1, Cancel for
// any other value. True when OK was chosen.
bool ConfirmBox(const QString &Text, int DefaultButton);
void InfoBox(const QString &Caption, const QString &Text);
void ErrorBox(const QString &Text);
void WarningBox(const QString &Text);

// Answers every question while it lives: from Answers in turn, then with
// Always, and without either presses the default button (Enter). Every request
// is kept in Requests. Restores the previous answer when destroyed.
class TMessageRecorder {
public:
    TMessageRecorder();
    ~TMessageRecorder();
    TMessageRecorder(const TMessageRecorder &) = delete;
    TMessageRecorder &operator=(const TMessageRecorder &) = delete;

    QList<TMessageRequest> Requests;
    QList<QMessageBox::StandardButton> Answers;
    std::optional<QMessageBox::StandardButton> Always;

private:
    TMessageAnswer FPrevious;
};
