// Opening a large map through the window's File > Load, offscreen: reading the file, the
// description in the log pane, the item matching and the first redraw. The goal is a quarter
// of a second for a map of 100,000 platforms.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <random>

#include "editor/app/TForm1.h"
#include "editor/core/TModalQuestions.h"

namespace {

// Answers every file dialog with one path and every other question with a refusal.
class OpenQuestions final : public TModalQuestions {
public:
    QString Path;
    void Message(const QString&, const QString&) override {}
    TAnswer Ask(const QString&, const QString&, bool) override { return TAnswer::No; }
    bool Input(const QString&, const QString&, QString&) override { return false; }
    QString OpenFile(const QString&, const QString&, const QString&) override { return Path; }
    QString SaveFile(const QString&, const QString&, const QString&) override { return QString(); }
    bool EditPlatform(RPlatform&) override { return false; }
    int ProgramList(const QStringList&, int&) override { return 0; }
    bool GridSettings(TGrid&) override { return false; }
    void RenderOrder(TDynamicRenderArray&) override {}
    bool ReplaceWeapon(const QStringList&, const QStringList&, int&, int&) override { return false; }
    bool EditShortcuts(std::vector<TShortCut>&) override { return false; }
    void Beep() override {}
    bool StartProgram(const QString&, const QString&, QString*) override { return false; }
    void OpenDocument(const QString&, std::function<void()>) override {}
};

// A map of the given number of platforms scattered over 20,000 x 20,000 units, with a few
// items and spawn points.
TVTMap largeMap(int platforms) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(-10000, 10000), size(8, 200);
    TVTMap m;
    m.Left = m.Top = -10100;
    m.Right = m.Bottom = 10100;
    for (int i = 0; i < platforms; ++i) {
        RPlatform p;
        p.X = at(rng), p.Y = at(rng);
        p.X2 = p.X + size(rng), p.Y2 = p.Y + size(rng) / 8;
        p.Bounce = i % 50 == 0 ? -512 : 0;
        m.Platforms.push_back(p);
    }
    for (int i = 0; i < 200; ++i) {
        RItem item;
        item.Type = quint32(i % 7);
        item.X = at(rng), item.Y = at(rng);
        item.Name = QStringLiteral("pwr_ammo");
        m.Items.push_back(item);
    }
    for (int i = 0; i < 32; ++i) m.Spawnpoints.push_back({at(rng), at(rng), i % 3});
    return m;
}

void BM_EditorOpenMap(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.vtm"));
    if (!largeMap(int(state.range(0))).SaveToFile(path)) {
        state.SkipWithError("cannot write the map");
        return;
    }
    OpenQuestions questions;
    questions.Path = path;
    TForm1 window(questions, dir.path() + QLatin1Char('/'));
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.Load1Click();
        QApplication::processEvents();  // the log pane and the view lay themselves out
    }
    state.counters["log_lines"] = double(window.LogLines.size());
}
BENCHMARK(BM_EditorOpenMap)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
