// The editor's view redraw and pointer hit tests over a large generated map, offscreen.
// The goal is a full redraw within 16 ms, and hit tests cheap enough to run on every pointer
// move of a drag.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <random>

#include "editor/core/TVTObj.h"

namespace {

// Platforms (5,000 unless told) over a 6,000 x 4,000 map, every tenth a bounce platform, with
// 300 items of every drawn kind and 40 spawn points; the view shows the whole map, so nearly
// everything is drawn.
void fill(TVTObj& doc, int platforms = 5000) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-3000, 3000), y(-2000, 2000), size(4, 120);
    TVTMap& m = *doc.Map;
    m.Left = -3100, m.Right = 3100, m.Top = -2100, m.Bottom = 2100;
    for (int i = 0; i < platforms; ++i) {
        RPlatform p;
        p.X = x(rng), p.Y = y(rng);
        p.X2 = p.X + size(rng), p.Y2 = p.Y + size(rng) / 4;
        p.Bounce = i % 10 == 0 ? -512 : 0;
        m.Platforms.push_back(p);
    }
    for (int i = 0; i < 300; ++i) {
        RItem item;
        item.Type = quint32(i % 7);
        item.X = x(rng), item.Y = y(rng);
        item.Name = QStringLiteral("item");
        m.Items.push_back(item);
    }
    for (int i = 0; i < 40; ++i) m.Spawnpoints.push_back({x(rng), y(rng), i % 3});
    doc.Grid->Zoom = 12.5;  // 6,400 units across
    doc.Grid->StepX = doc.Grid->StepY = 32;
}

void BM_EditorRedraw(benchmark::State& state) {
    TVTObj doc;
    fill(doc, int(state.range(0)));
    QImage canvas(1280, 960, QImage::Format_RGB32);
    doc.Canvas = &canvas;
    doc.CrossHair = true;
    THoverIndices hover;
    hover.Platform = 17;
    for (auto _ : state) {
        doc.DrawMap(hover, QPointF(10, 10));
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(BM_EditorRedraw)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EditorHitTests(benchmark::State& state) {
    TVTObj doc;
    fill(doc);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> x(-3000, 3000), y(-2000, 2000);
    for (auto _ : state) benchmark::DoNotOptimize(doc.HitTest(x(rng), y(rng)));
}
BENCHMARK(BM_EditorHitTests)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
