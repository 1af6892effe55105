// The stand-in text engine laying out and displaying a text of several runs on the X server,
// against measuring the same text with XTextWidth16 and drawing it line by line with
// XDrawString16 straight through Xlib. Prints the ratio at 10,000 characters and how the
// engine's time grows from 100 to 1,000 to 10,000 characters (10 is linear), in real time and
// again in this process's CPU time. Needs an X server
// (cmake/with-xvfb.sh build/run/bench/text_bench).
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_util.h"
#include "kv/textengine.h"
#include "kv/toolkit.h"
#include "kvs_drawing.h"
#include "kvs_textengine.h"
#include "kvstandin.h"

namespace {

const int kRun = 500;          // characters a run; runs alternate face and weight
const int kFieldWidth = 6000;  // thousandths of an inch
const char* const kFaces[2] = {"Times", "Helvetica"};
// The baseline's X core fonts of the same faces: the bitmap fonts at kPixels.
const char* const kCoreFaces[2][2] = {{"-adobe-times-medium-r-normal--13-*-*-*-*-*-iso10646-1",
                                       "-adobe-times-bold-r-normal--13-*-*-*-*-*-iso10646-1"},
                                      {"-adobe-helvetica-medium-r-normal--13-*-*-*-*-*-iso10646-1",
                                       "-adobe-helvetica-bold-r-normal--13-*-*-*-*-*-iso10646-1"}};
const int kPixels = 13;  // 10 points at 75 dots an inch

void* g_shell = nullptr;

bool window() {
    if (g_shell) return true;
    if (!kvs::xAvailable()) return false;
    KvWinDesc d{};
    d.flags = KV_WF_UNMAPPED;
    d.w = 8000;
    d.h = 8000;
    d.title = "text bench";
    short id = 0;
    return TmCreate(&id, &g_shell, &d) == 0;
}

void EngineLayoutAndDisplay(benchmark::State& st) {
    if (!window()) {
        st.SkipWithError("no X server");
        return;
    }
    const int n = static_cast<int>(st.range(0));
    TextEdit te;
    std::memset(&te, 0, sizeof te);
    TextAttrs a{};
    a.size = 100000;
    a.colour = 255;
    a.hScale = 10000;
    setDefaultTextAttrs(&te, &a, KVT_SIZE | KVT_COLOUR | KVT_HSCALE);
    const auto text = bench::sampleText(n);
    insChars(&te, text.data(), 0, n);
    for (int at = 0, k = 0; at < n; at += kRun, ++k) {
        a.font = kFaces[k % 2];
        a.bold = k % 3 == 0;
        setTextAttrs(&te, &a, KVT_FONT | KVT_BOLD, at, kRun);
    }
    KvtPoint p{200, 200};
    setPos(&te, &p);
    const KvtRect clip{0, 0, 8000, 8000};
    for (auto _ : st) {
        kvtSetFieldWidth(&te, kFieldWidth);  // lays out again
        char* e = constructForPrint(&te);
        if (e) freeErrString(e);
        e = dispTx(g_shell, &te, &clip);
        if (e) freeErrString(e);
        kvs::xSync();
    }
    dkvtext(&te);
}

void XlibMeasureAndDraw(benchmark::State& st) {
    if (!window()) {
        st.SkipWithError("no X server");
        return;
    }
    const int n = static_cast<int>(st.range(0));
    Display* d = kvs::xDisplay();
    XFontStruct* fonts[2][2];
    for (int f = 0; f < 2; ++f)
        for (int b = 0; b < 2; ++b)
            fonts[f][b] = XLoadQueryFont(d, kCoreFaces[f][b]);
    for (auto& row : fonts)
        for (XFontStruct* f : row)
            if (!f) {
                st.SkipWithError("no core font");
                return;
            }
    Pixmap pix = kvs::windowPixmap(g_shell);
    GC gc = XCreateGC(d, pix, 0, nullptr);
    XSetForeground(d, gc, 0);
    const auto text = bench::sampleText(n);
    std::vector<XChar2b> chars(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        chars[i] =
            XChar2b{static_cast<unsigned char>(text[i] >> 8), static_cast<unsigned char>(text[i] & 0xFF)};
    const int limit = kFieldWidth * 3 / 40;  // the field width in pixels
    for (auto _ : st) {
        int y = 20, i = 0;
        while (i < n) {
            // One line: characters measured one by one, broken at the last blank that fits.
            int w = 0, brk = -1, j = i;
            for (; j < n && text[j] != 10; ++j) {
                XFontStruct* f = fonts[(j / kRun) % 2][(j / kRun) % 3 == 0];
                const int cw = XTextWidth16(f, &chars[j], 1);
                if (w + cw > limit && j > i) break;
                w += cw;
                if (text[j] == 32) brk = j;
            }
            if (j < n && text[j] != 10 && brk >= 0) j = brk + 1;
            // Drawn run by run.
            int x = 15;
            for (int k = i; k < j;) {
                const int r = k / kRun;
                const int e = std::min(j, (r + 1) * kRun);
                XFontStruct* f = fonts[r % 2][r % 3 == 0];
                XSetFont(d, gc, f->fid);
                XDrawString16(d, pix, gc, x, y, &chars[k], e - k);
                x += XTextWidth16(f, &chars[k], e - k);
                k = e;
            }
            y += kPixels + 2;
            i = j < n && text[j] == 10 ? j + 1 : j;
        }
        XSync(d, False);
    }
    XFreeGC(d, gc);
    for (auto& fs : fonts)
        for (XFontStruct* f : fs)
            if (f) XFreeFont(d, f);
}

// The median of five repetitions: both sides wait on the X server, whose share of a loaded
// machine swings a single mean by half.
void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)
        ->Arg(1000)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    bench::minMaxStats(b);
}
BENCHMARK(EngineLayoutAndDisplay)->Apply(sizes);
BENCHMARK(XlibMeasureAndDraw)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    const std::string m = "/repeats:5_median";
    const std::vector<bench::RatioReporter::Pair> pairs = {
        {"10,000 characters laid out and drawn, engine / Xlib", "EngineLayoutAndDisplay/10000" + m,
         "XlibMeasureAndDraw/10000" + m},
        {"engine growth from 1,000 to 10,000 characters (10 = linear)", "EngineLayoutAndDisplay/10000" + m,
         "EngineLayoutAndDisplay/1000" + m},
        {"engine growth from 100 to 1,000 characters (10 = linear)", "EngineLayoutAndDisplay/1000" + m,
         "EngineLayoutAndDisplay/100" + m},
        {"Xlib growth from 1,000 to 10,000 characters", "XlibMeasureAndDraw/10000" + m,
         "XlibMeasureAndDraw/1000" + m},
        {"Xlib growth from 100 to 1,000 characters", "XlibMeasureAndDraw/1000" + m,
         "XlibMeasureAndDraw/100" + m},
    };
    rep.printRatios(pairs);
    // The same in this process's CPU time, without the X server's drawing.
    bench::RatioReporter cpu;
    cpu.times = rep.cpuTimes;
    std::printf("\nCPU time ratios:\n");
    for (const auto& p : pairs) {
        if (auto r = cpu.ratio(p.ours, p.peer))
            std::printf("  %-56s %6.2f\n", p.label.c_str(), *r);
        else
            std::printf("  %-56s %6s\n", p.label.c_str(), "not run");
    }
    benchmark::Shutdown();
    kvs::reset();
    return 0;
}
