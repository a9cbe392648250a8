// The editor's view redraw and pointer hit tests over a large generated map, offscreen.
// The goal is a full redraw within 16 ms, and hit tests cheap enough to run on every pointer
// move of a drag.
#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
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

// The whole map in view, with a little room around it: the view shows as many units down as
// across.
void viewWhole(TVTObj& doc) {
    const TVTMap& m = *doc.Map;
    const double across = std::max(double(m.Right - m.Left), double(m.Bottom - m.Top)) * 1.02;
    doc.Grid->CentreX = (m.Left + m.Right) / 2, doc.Grid->CentreY = (m.Top + m.Bottom) / 2;
    doc.Grid->Zoom = 200 / (doc.Grid->BaseScale * across);
    doc.Grid->StepX = doc.Grid->StepY = across / 200;
}

void redraw(benchmark::State& state, TVTObj& doc) {
    QImage canvas(1280, 960, QImage::Format_RGB32);
    doc.Canvas = &canvas;
    doc.CrossHair = true;
    THoverIndices hover;
    hover.Platform = 17;
    for (auto _ : state) {
        doc.DrawMap(hover, QPointF(10, 10));
        benchmark::DoNotOptimize(canvas.constBits());
    }
    state.counters["platforms"] = double(doc.Map->Platforms.size());
}

// A shipped map (skyline, 25 platforms) tiled side by side and row under row until there are
// at least 100,000 platforms, the whole of it in view: what a very large real map looks like.
void BM_EditorRedrawTiledMap(benchmark::State& state) {
    TVTMap shipped;
    if (!shipped.LoadFromFile(QStringLiteral(VT_MAP_DIR "/skyline.vtm"))) {
        state.SkipWithError("cannot read skyline.vtm");
        return;
    }
    TVTObj doc;
    TVTMap& m = *doc.Map;
    const float w = shipped.Right - shipped.Left, h = shipped.Bottom - shipped.Top;
    const int tiles = int(std::ceil(100000.0 / double(shipped.Platforms.size())));
    const int columns = int(std::ceil(std::sqrt(tiles * double(h) / double(w))));
    const int rows = (tiles + columns - 1) / columns;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            for (RPlatform p : shipped.Platforms) {
                p.X += float(column) * w, p.X2 += float(column) * w;
                p.Y += float(row) * h, p.Y2 += float(row) * h;
                m.Platforms.push_back(p);
            }
    m.Left = shipped.Left, m.Top = shipped.Top;
    m.Right = shipped.Left + float(columns) * w, m.Bottom = shipped.Top + float(rows) * h;
    viewWhole(doc);
    redraw(state, doc);
}
BENCHMARK(BM_EditorRedrawTiledMap)->Unit(benchmark::kMillisecond);

// 100,000 platforms of 20 x 6 units, 12 units apart across and 32 down, in a grid of 400 x
// 250, every tenth a bounce platform, the whole grid in view.
void BM_EditorRedrawPlatformGrid(benchmark::State& state) {
    TVTObj doc;
    TVTMap& m = *doc.Map;
    for (int row = 0; row < 250; ++row)
        for (int column = 0; column < 400; ++column) {
            RPlatform p;
            p.X = float(column * 32), p.Y = float(row * 38);
            p.X2 = p.X + 20, p.Y2 = p.Y + 6;
            p.Bounce = (row * 400 + column) % 10 == 0 ? -512 : 0;
            m.Platforms.push_back(p);
        }
    m.Left = -16, m.Top = -16, m.Right = 400 * 32, m.Bottom = 250 * 38;
    viewWhole(doc);
    redraw(state, doc);
}
BENCHMARK(BM_EditorRedrawPlatformGrid)->Unit(benchmark::kMillisecond);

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
