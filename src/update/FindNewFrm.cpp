#include "update/FindNewFrm.h"
#include "shell/FixedDialog.h"
#include "widgets/ShownHook.h"

#include "settings/Settings.h"
#include "shell/ErrorReport.h"
#include "shell/MessageBox.h"
#include "storage/DataFile.h"
#include "storage/SystemError.h"
#include "update/HttpClient.h"
#include "update/NetAnimator.h"
#include "update/UpdateCheck.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString ConnectError
    = QStringLiteral("Ошибка подключения к серверу !\n\rВозможно не верно указан тип подключения.");
// Caption and borders of the window around its client area.
constexpr int FrameExtra = 32;
// Most lines of what is new that the list takes.
constexpr int MaxAnnotationLines = 1000;
// The first bytes of a RAR archive (both the old and the new format).
const QByteArray RarSignature("Rar!\x1a\x07", 6);
const QString NotArchiveError = QStringLiteral("Сервер прислал не архив программы.\n\rФайл не сохранен.");
const QString NoChecksumError = QStringLiteral(
    "Сервер не сообщил контрольную сумму архива: его нельзя проверить.\n\rФайл не сохранен.");
const QString ChecksumError
    = QStringLiteral("Контрольная сумма архива не совпадает с опубликованной:\n\rархив поврежден или "
                     "подменен.\n\rФайл не сохранен.");

// Passes what is written on to the target and counts it into a SHA-256 on
// the way, so the download is checked before it is kept.
class THashingWriter : public QIODevice {
public:
    explicit THashingWriter(QIODevice *Target)
        : FTarget(Target)
        , FHash(QCryptographicHash::Sha256)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    QByteArray Hex() const { return FHash.result().toHex(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *Data, qint64 Size) override
    {
        const qint64 n = FTarget->write(Data, Size);
        if (n > 0)
            FHash.addData(QByteArrayView(Data, n));
        if (n < 0)
            setErrorString(FTarget->errorString());
        return n;
    }

private:
    QIODevice *FTarget;
    QCryptographicHash FHash;
};

struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

QLabel *NewLabel(const QString &Text, QWidget *Parent, const QRect &Box, Qt::Alignment Align = Qt::AlignLeft)
{
    auto *l = new QLabel(Text, Parent);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(Box);
    l->setAlignment(Align | Qt::AlignVCenter);
    return l;
}

QPushButton *NewButton(const char *Name, const QString &Text, const QString &Hint, QWidget *Parent)
{
    auto *b = new QPushButton(Text, Parent);
    b->setObjectName(QLatin1String(Name));
    b->setToolTip(Hint);
    b->setAutoDefault(false);
    b->setFixedSize(90, 25);
    return b;
}

QLineEdit *NewEdit(const char *Name, int MaxLength, QWidget *Parent)
{
    auto *e = new QLineEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setMaxLength(MaxLength);
    return e;
}

} // namespace

TFindNewFrm::TFindNewFrm(QWidget *Parent)
    : QDialog(Parent)
{
    setObjectName(QStringLiteral("FindNewFrm"));
    // The height follows the form the window shows (SetHeights).
    MakeFixedDialog(this, QStringLiteral("Проверка наличия новой версии"), QSize(FormWidth, CompactHeight));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildTopPanel());
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Описание новой версии"));
    ListBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(BuildButtonPanel());

    connect(CheckBtn, &QPushButton::clicked, this, &TFindNewFrm::CheckBtnClick);
    connect(LoadBtn, &QPushButton::clicked, this, &TFindNewFrm::LoadBtnClick);
    connect(ConnectComboBox, &QComboBox::activated, this, &TFindNewFrm::ConnectComboBoxChange);

    HttpCli1 = new THttpClient(this);
    HttpCli1->setObjectName(QStringLiteral("HttpCli1"));
    connect(HttpCli1, &THttpClient::DocBegin, this, &TFindNewFrm::HttpCli1DocBegin);
    connect(HttpCli1, &THttpClient::DocData, this, &TFindNewFrm::HttpCli1DocData);

    // FormCreate
    VerOldLab->setText(OwnVersion);
    SetHeights(PanelCompact, CompactHeight);
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - QPoint(FormWidth / 2, CompactHeight / 2));
}

QFrame *TFindNewFrm::BuildTopPanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    RxGIFAnimator1 = new TNetAnimator(Panel1);
    RxGIFAnimator1->setObjectName(QStringLiteral("RxGIFAnimator1"));
    RxGIFAnimator1->setGeometry(10, 8, 32, 32);
    NewLabel(QStringLiteral("Ваша версия :"), Panel1, QRect(52, 7, 140, 16));
    VerOldLab = NewLabel(QString(), Panel1, QRect(196, 7, 146, 16), Qt::AlignRight);
    VerOldLab->setObjectName(QStringLiteral("VerOldLab"));
    NewLabel(QStringLiteral("Версия на сервере :"), Panel1, QRect(52, 25, 140, 16));
    VerNewLab = NewLabel(QStringLiteral("?.?.?.?"), Panel1, QRect(196, 25, 146, 16), Qt::AlignRight);
    VerNewLab->setObjectName(QStringLiteral("VerNewLab"));
    QFont bold = VerOldLab->font();
    bold.setBold(true);
    VerOldLab->setFont(bold);
    VerNewLab->setFont(bold);

    PB1 = new QProgressBar(Panel1);
    PB1->setObjectName(QStringLiteral("PB1"));
    PB1->setGeometry(10, 47, 302, 6);
    PB1->setTextVisible(false);
    PB1->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid gray; background: white; }"
                                      "QProgressBar::chunk { background: red; }"));
    PB1->hide();
    ProcLab = NewLabel(QStringLiteral("0 %"), Panel1, QRect(312, 42, 36, 16), Qt::AlignRight);
    ProcLab->setObjectName(QStringLiteral("ProcLab"));
    ProcLab->hide();

    ConnectComboBox = new QComboBox(Panel1);
    ConnectComboBox->setObjectName(QStringLiteral("ConnectComboBox"));
    ConnectComboBox->addItems({ QStringLiteral("Прямое подключение Интернет"),
        QStringLiteral("Подключение через прокси-сервер"), QStringLiteral("Взять настройки из IE") });
    ConnectComboBox->setGeometry(10, 57, 332, 22);
    BuildProxyGroup();
    return Panel1;
}

void TFindNewFrm::BuildProxyGroup()
{
    ProxyGroup = new QGroupBox(QStringLiteral(" Настройки прокси-сервера "), Panel1);
    ProxyGroup->setObjectName(QStringLiteral("ProxyGroup"));
    ProxyGroup->setGeometry(10, 86, 332, 76);
    auto *grid = new QGridLayout(ProxyGroup);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    ProxyHostEdit = NewEdit("ProxyHostEdit", ProxyHostWidth, ProxyGroup);
    ProxyPortEdit = NewEdit("ProxyPortEdit", ProxyPortWidth, ProxyGroup);
    UserProxyEdit = NewEdit("UserProxyEdit", UserProxyNameWidth, ProxyGroup);
    UserProxyPass = NewEdit("UserProxyPass", UserProxyPassWidth, ProxyGroup);
    UserProxyPass->setEchoMode(QLineEdit::Password);
    grid->addWidget(new QLabel(QStringLiteral("Сервер"), ProxyGroup), 0, 0);
    grid->addWidget(ProxyHostEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Порт"), ProxyGroup), 0, 2);
    grid->addWidget(ProxyPortEdit, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Пользователь"), ProxyGroup), 1, 0);
    grid->addWidget(UserProxyEdit, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Пароль"), ProxyGroup), 1, 2);
    grid->addWidget(UserProxyPass, 1, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
}

// Two pages of buttons: "Проверить" before a version is on offer, "Скачать" after.
QFrame *TFindNewFrm::BuildButtonPanel()
{
    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setFixedHeight(42);
    auto *bottom = new QHBoxLayout(Panel2);
    bottom->setContentsMargins(6, 0, 6, 0);
    Notebook1 = new QStackedWidget(Panel2);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    bottom->addWidget(Notebook1);
    for (int page = 0; page < 2; ++page) {
        auto *w = new QWidget(Notebook1);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        QPushButton *go = page == 0 ? NewButton("CheckBtn", QStringLiteral("&Проверить"),
                              QStringLiteral("Проверить версию на сервере"), w)
                                    : NewButton("LoadBtn", QStringLiteral("&Скачать"),
                                        QStringLiteral("Скачать новую версию программы"), w);
        QPushButton *exit = NewButton(
            page == 0 ? "ExitBtn" : "Exit2Btn", QStringLiteral("О&тмена"), QStringLiteral("Закрыть окно"), w);
        row->addWidget(go);
        row->addWidget(exit);
        Notebook1->addWidget(w);
        (page == 0 ? CheckBtn : LoadBtn) = go;
        (page == 0 ? ExitBtn : Exit2Btn) = exit;
        connect(exit, &QPushButton::clicked, this, &TFindNewFrm::ExitBtnClick);
    }
    return Panel2;
}

TFindNewFrm::~TFindNewFrm()
{
    FormDestroy();
}

void TFindNewFrm::SetHeights(int Panel, int Form)
{
    Panel1->setFixedHeight(Panel);
    FFormHeight = Form;
    setFixedSize(FormWidth, qMax(Form - FrameExtra, Panel + Panel2->height()));
    layout()->activate();
}

void TFindNewFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    FormShow();
    RunShownHook(this, OnShown);
}

void TFindNewFrm::FormShow()
{
    LoadSettings();
    ConnectComboBox->setCurrentIndex(DirectConnection);
    SetHeights(PanelCompact, CompactHeight);
    Notebook1->setCurrentIndex(0);
    ProxyHostEdit->setText(Settings.ProxyHost);
    ProxyPortEdit->setText(Settings.ProxyPort);
    UserProxyEdit->setText(Settings.UserProxyName);
    UserProxyPass->setText(Settings.UserProxyPass);
    // A password that could not be read (the keyring away, the key file gone)
    // says so, rather than an empty field saying nothing.
    const QString passwordError = ProxyPasswordError();
    UserProxyPass->setPlaceholderText(passwordError.isEmpty() ? QString() : QStringLiteral("не прочитан"));
    UserProxyPass->setToolTip(passwordError);
}

void TFindNewFrm::ConnectComboBoxChange()
{
    switch (ConnectComboBox->currentIndex()) {
    case DirectConnection:
        SetHeights(PanelCompact, CompactHeight);
        break;
    case BrowserConnection: {
        ProxyHostEdit->clear();
        ProxyPortEdit->clear();
        QString host, port;
        ReadIEProxy(host, port);
        ProxyHostEdit->setText(host);
        ProxyPortEdit->setText(port);
        SetHeights(PanelProxy, ProxyHeight);
        break;
    }
    default:
        SetHeights(PanelProxy, ProxyHeight);
        break;
    }
}

void TFindNewFrm::ApplyProxy()
{
    // The client keeps these for the rest of the window's life.
    if (ConnectComboBox->currentIndex() != ProxyConnection)
        return;
    HttpCli1->SetProxy(ProxyHostEdit->text(), ProxyPortEdit->text());
    if (!UserProxyEdit->text().isEmpty())
        HttpCli1->SetProxyUser(UserProxyEdit->text());
    if (!UserProxyPass->text().isEmpty())
        HttpCli1->SetProxyPassword(UserProxyPass->text());
}

void TFindNewFrm::CheckBtnClick()
{
    if (HttpCli1->IsRunning())
        return;
    TWaitCursor wait;
    FMode = 1;
    RunShowingErrors([this] {
        // A file of our own in the temporary folder: a fixed name there could
        // be a link planted by someone else.
        QTemporaryFile target(QDir::tempPath() + QStringLiteral("/Newver-XXXXXX.dat"));
        if (!target.open())
            throw EDataFileError(
                QStringLiteral("Невозможно создать файл \"%1\": %2")
                    .arg(QDir::toNativeSeparators(target.fileTemplate()), FileErrorText(target)));
        ApplyProxy();
        HttpCli1->SetMaxBytes(MaxVersionFileBytes);
        HttpCli1->SetTimeLimit(CheckTimeLimit);
        HttpCli1->SetStallLimit(StallLimit);
        CheckBtn->setEnabled(false);
        RxGIFAnimator1->SetActive(true);
        const THttpResult r = HttpCli1->Get(UpdateUrl(VersionPath), &target);
        RxGIFAnimator1->SetActive(false);
        CheckBtn->setEnabled(true);
        target.close();
        if (!r.Ok) {
            TellFailure(r.Failure);
            return;
        }
        TransferDoneCheck(target.fileName());
    });
    if (FCloseWhenDone)
        done(QDialog::Rejected);
}

void TFindNewFrm::TransferDoneCheck(const QString &FileName)
{
    // An answer with nothing in it, or without a version number, says
    // nothing about a new version: it is the server's fault, not an offer.
    if (QFileInfo(FileName).size() == 0) {
        QFile::remove(FileName);
        ErrorBox(QStringLiteral("Сервер прислал пустой ответ !\n\r") + UpdateUrl(VersionPath));
        return;
    }
    TVersionInfo info;
    try {
        info = ReadVersionFile(FileName);
    } catch (const EDataFileError &) {
        // The damaged file is the server's: named by where it came from, not
        // by the scratch copy that is gone by the time the player reads this.
        QFile::remove(FileName);
        ErrorBox(QStringLiteral("Ответ сервера повреждён или не является описанием версии !\n\r")
            + UpdateUrl(VersionPath));
        return;
    } catch (...) {
        QFile::remove(FileName);
        throw;
    }
    if (VersionParts(info.Ver).isEmpty()) {
        QFile::remove(FileName);
        ErrorBox(QStringLiteral("В ответе сервера нет номера версии !\n\r") + UpdateUrl(VersionPath));
        return;
    }
    VerNewLab->setText(VerNewLab->fontMetrics().elidedText(info.Ver, Qt::ElideRight, VerNewLab->width()));
    VerNewLab->setToolTip(info.Ver.toHtmlEscaped()); // the server's text, never markup
    if (IsOffer(info.Ver)) {
        FArchiveSha256 = info.Sha256;
        ListBox1->clear();
        ListBox1->addItems(info.Annotation.mid(0, MaxAnnotationLines));
        SetHeights(Panel1->height(), OfferHeight);
        Notebook1->setCurrentIndex(1);
    } else {
        InfoBox(QString(), QStringLiteral("У Вас последняя версия программы.\n\rОбновление не требуется."));
    }
    if (QFile::exists(FileName) && !QFile::remove(FileName))
        ErrorBox(QStringLiteral("Невозможно удалить временный файл!"));
}

void TFindNewFrm::LoadBtnClick()
{
    if (HttpCli1->IsRunning())
        return;
    if (InstalledFromPackage()) {
        // A download beside a packaged program would never be installed.
        InfoBox(QString(), PackagedUpdateText);
        return;
    }
    TWaitCursor wait;
    FMode = 2;
    RunShowingErrors([this] {
        const QString folder = DownloadFolder();
        if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
            ErrorBox(QStringLiteral("Не могу создать папку - \"%1\"").arg(QDir::toNativeSeparators(folder)));
            return;
        }
        // Written beside the target and put in its place only when whole: a
        // failed download never destroys one that succeeded before.
        const QString path = DownloadTarget();
        QSaveFile target(path);
        if (!target.open(QIODevice::WriteOnly))
            throw EDataFileError(QStringLiteral("Невозможно создать файл \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), FileErrorText(target, path)));
        ApplyProxy();
        HttpCli1->SetMaxBytes(MaxArchiveBytes);
        HttpCli1->SetTimeLimit(0); // a large archive on a slow line takes its time
        HttpCli1->SetStallLimit(StallLimit);
        FLength = -1;
        LoadBtn->setEnabled(false);
        RxGIFAnimator1->SetActive(true);
        THashingWriter hashing(&target);
        const THttpResult r = HttpCli1->Get(UpdateUrl(ArchivePathOnServer), &hashing);
        RxGIFAnimator1->SetActive(false);
        LoadBtn->setEnabled(true);
        if (!r.Ok) {
            target.cancelWriting();
            TellFailure(r.Failure);
            return;
        }
        // A page of a login portal or an error page sent with status 200 is
        // no archive: it is not kept under the archive's name.
        if (!r.Head.startsWith(RarSignature)) {
            target.cancelWriting();
            ErrorBox(NotArchiveError);
            return;
        }
        // Anyone on the player's way to the server could hand over another
        // archive: only the one the description names is kept.
        if (FArchiveSha256.isEmpty() || hashing.Hex() != FArchiveSha256) {
            target.cancelWriting();
            ErrorBox(FArchiveSha256.isEmpty() ? NoChecksumError : ChecksumError);
            return;
        }
        if (!target.commit())
            throw EDataFileError(QStringLiteral("Невозможно сохранить файл \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), FileErrorText(target, path)));
        TransferDoneLoad(path);
    });
    if (FCloseWhenDone)
        done(QDialog::Rejected);
}

void TFindNewFrm::TransferDoneLoad(const QString &FileName)
{
    InfoBox(QString(), QStringLiteral("Файл успешно сохранен ") + QDir::toNativeSeparators(FileName));
    PB1->hide();
    ProcLab->hide();
    SetHeights(PanelCompact, CompactHeight);
    LoadBtn->setEnabled(true);
    Notebook1->setCurrentIndex(0);
}

void TFindNewFrm::ExitBtnClick()
{
    if (HttpCli1->IsRunning()) {
        // Any transfer is stopped, a version check too: a server that sends
        // nothing must not hold the window. It closes once the handler of the
        // transfer has told that it was cancelled.
        FCloseWhenDone = true;
        HttpCli1->Abort();
        return;
    }
    done(QDialog::Rejected);
}

QString TFindNewFrm::FailureText(int Mode, int Failure)
{
    const bool check = Mode == 1;
    switch (Failure) {
    case THttpResult::Aborted:
        return check ? QStringLiteral("Проверка новой версии отменена.")
                     : QStringLiteral("Загрузка новой версии отменена.\n\rФайл не сохранен.");
    case THttpResult::TimedOut:
        return QStringLiteral("Сервер не прислал описание новой версии за %1 секунд.\n\rПроверка прервана.")
            .arg(CheckTimeLimit / 1000);
    case THttpResult::Stalled:
        return QStringLiteral("Сервер перестал отвечать: %1 секунд не пришло ни одного байта.\n\r%2")
            .arg(StallLimit / 1000)
            .arg(check ? QStringLiteral("Проверка прервана.")
                       : QStringLiteral("Загрузка прервана, файл не сохранен."));
    case THttpResult::TooLong:
        // An endless answer is no connection fault: the server sent too much.
        return check
            ? QStringLiteral("Ответ сервера длиннее %1 КБ: это не описание версии.\n\rПроверка прервана.")
                  .arg(MaxVersionFileBytes / 1024)
            : QStringLiteral("Сервер прислал больше, чем может быть в файле новой версии.\n\rЗагрузка "
                             "прервана, файл не сохранен.");
    default:
        return ConnectError;
    }
}

void TFindNewFrm::TellFailure(int Failure)
{
    if (Failure == THttpResult::Aborted)
        InfoBox(QString(), FailureText(FMode, Failure));
    else
        ErrorBox(FailureText(FMode, Failure));
}

void TFindNewFrm::reject()
{
    ExitBtnClick();
}

void TFindNewFrm::closeEvent(QCloseEvent *Event)
{
    if (HttpCli1->IsRunning()) {
        Event->ignore();
        ExitBtnClick();
        return;
    }
    QDialog::closeEvent(Event);
}

void TFindNewFrm::HttpCli1DocBegin(qint64 Length)
{
    if (FMode != 2)
        return;
    FLength = Length;
    // Without a length the bar only shows that data comes.
    PB1->setRange(0, Length > 0 ? 1000 : 0);
    PB1->setValue(0);
    ProcLab->setText(ProgressText(0, Length));
    PB1->show();
    ProcLab->show();
}

void TFindNewFrm::HttpCli1DocData(qint64 Received)
{
    if (FMode != 2)
        return;
    if (FLength > 0)
        PB1->setValue(int(qBound<qint64>(0, Received, FLength) * 1000 / FLength));
    ProcLab->setText(ProgressText(Received, FLength));
    ProcLab->repaint();
}

void TFindNewFrm::FormDestroy()
{
    QString error;
    if (!StoreProxySettings(ProxyHostEdit->text(), ProxyPortEdit->text(), UserProxyEdit->text(),
            UserProxyPass->text(), &error))
        ErrorBox(error);
}
