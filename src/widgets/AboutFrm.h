#pragma once
// The about box: the program's name and version on the first page, the
// acknowledgements scrolling upwards on the second.
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;
class TScrollText;

class TAboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutFrm(QWidget *Parent = nullptr);

    static constexpr int ClientWidth = 303, ClientHeight = 208;
    static constexpr int ScrollInterval = 45; // ms a step of the acknowledgements
    static const QStringList Thanks;

    QTabWidget *PageControl1;
    QLabel *ProgIcon, *TitleLab, *VerLab, *Label1, *Label2;
    QPushButton *BitBtn1;
    TScrollText *SecretPanel1;

    void FormCreate();
    void PageControl1Change(int Page);
    void BitBtn1Click();

    // Called once the box is shown and its modal loop runs (tests).
    static inline std::function<void(TAboutFrm &)> OnShown;

protected:
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;
};
