// The settings load with a proxy password kept each way, and the password's
// write: what the keyring's round trips on the session bus cost at start.
// The keyring figures need a keyring of the bench's own:
//   tests/settings/with-keyring.sh build/bench/bench_settings
// (anywhere else only the sealed form is used: never the user's own keyring).
#include "platform/Secret.h"
#include "platform/SecretStore.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

enum TForm { None, Sealed, Keyring };

bool KeyringHere()
{
    return qEnvironmentVariable("TIRAVO_TEST_KEYRING") == "yes";
}

bool Prepare(benchmark::State &State, TForm Form)
{
    if (Form == Keyring && !KeyringHere()) {
        State.SkipWithError("no keyring of the bench's own (run it under with-keyring.sh)");
        return false;
    }
    SetKeyringAllowed(Form == Keyring);
    QSettings("Morvane", "Tiravo2005").clear();
    if (Form != None && !WriteProxyPassword("пароль-123")) {
        State.SkipWithError("the password cannot be kept");
        return false;
    }
    return true;
}

void BM_LoadSettings(benchmark::State &State)
{
    if (!Prepare(State, TForm(State.range(0))))
        return;
    for (auto _ : State) {
        LoadSettings();
        benchmark::DoNotOptimize(Settings.UserProxyPass);
    }
}
BENCHMARK(BM_LoadSettings)
    ->ArgName("none0_sealed1_keyring2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

void BM_WriteProxyPassword(benchmark::State &State)
{
    if (!Prepare(State, TForm(State.range(0))))
        return;
    for (auto _ : State)
        benchmark::DoNotOptimize(WriteProxyPassword("другой-456"));
}
BENCHMARK(BM_WriteProxyPassword)
    ->ArgName("sealed1_keyring2")
    ->DenseRange(1, 2)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
    SetSecretKeyFolder(dir.filePath("keys"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
