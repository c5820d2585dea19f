#pragma once
// The update window "Проверка наличия новой версии": asks the update server
// which version it offers, shows what is new and downloads the archive into
// the "Update" folder beside the program. What it downloads is only saved.
#include <QDialog>

#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class THttpClient;
class TNetAnimator;

class TFindNewFrm : public QDialog {
    Q_OBJECT
public:
    explicit TFindNewFrm(QWidget *Parent = nullptr);
    ~TFindNewFrm() override; // FormDestroy

    enum : int { DirectConnection = 0, ProxyConnection = 1, BrowserConnection = 2 };
    // Outer heights of the three forms, and the top panel's two heights.
    static constexpr int CompactHeight = 159, ProxyHeight = 237, OfferHeight = 400;
    static constexpr int PanelCompact = 85, PanelProxy = 168;
    static constexpr int FormWidth = 352;

    QFrame *Panel1;
    TNetAnimator *RxGIFAnimator1;
    QLabel *VerOldLab, *VerNewLab;
    QProgressBar *PB1;
    QLabel *ProcLab;
    QComboBox *ConnectComboBox;
    QGroupBox *ProxyGroup;
    QLineEdit *ProxyHostEdit, *ProxyPortEdit, *UserProxyEdit, *UserProxyPass;
    QListWidget *ListBox1;
    QFrame *Panel2;
    QStackedWidget *Notebook1;
    QPushButton *CheckBtn, *ExitBtn, *LoadBtn, *Exit2Btn;
    THttpClient *HttpCli1;

    int Mode() const { return FMode; }
    // The outer height last set (the client area is this less the frame).
    int FormHeight() const { return FFormHeight; }

    void FormShow();
    void ConnectComboBoxChange();
    void CheckBtnClick();
    void LoadBtnClick();
    void ExitBtnClick();
    void HttpCli1DocBegin(qint64 Length);
    void HttpCli1DocData(qint64 Received);

    // Called once the window is shown and its modal loop runs (tests).
    static inline std::function<void(TFindNewFrm &)> OnShown;

    // The description must have come within CheckTimeLimit; any transfer
    // ends after StallLimit without a byte from the server (milliseconds).
    static inline int CheckTimeLimit = 30000;
    static inline int StallLimit = 15000;
    // What the player is told when a transfer ends without an answer.
    static QString FailureText(int Mode, int Failure);

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    // The window's parts, made by the constructor in the order they take the focus.
    QFrame *BuildTopPanel(); // versions, progress, connection and the proxy group
    void BuildProxyGroup();
    QFrame *BuildButtonPanel();
    void SetHeights(int Panel, int Form);
    void ApplyProxy();
    void TellFailure(int Failure);
    void TransferDoneCheck(const QString &FileName);
    void TransferDoneLoad(const QString &FileName);
    void FormDestroy();

    quint8 FMode = 0; // 0 nothing started, 1 version check, 2 download
    QByteArray FArchiveSha256; // published with the version on offer
    int FFormHeight = CompactHeight;
    qint64 FLength = -1; // announced length of the download's body
    bool FCloseWhenDone = false; // "Отмена" during a transfer
    bool FShownOnce = false;
};
