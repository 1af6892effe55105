// Runs kvmain as a person does, for the tests of its commands: a process given its arguments
// as an argument vector, judged by its exit status and what it prints.
#pragma once
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kvtest {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string output;  // standard output and standard error, in the order written
    std::string firstLine() const { return output.substr(0, output.find('\n')); }
    // The first line printed after the script's echo of line ("> line").
    std::string after(const std::string& line) const {
        size_t at = output.find("> " + line + "\n");
        if (at == std::string::npos) return "(no line \"" + line + "\")";
        std::string rest = output.substr(at + line.size() + 3);
        return rest.substr(0, rest.find('\n'));
    }
};

// In a forked child: becomes kvmain with exactly these arguments, no shell between.
[[noreturn]] inline void execKvmain(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(KV_KVMAIN)};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(KV_KVMAIN, argv.data());
    _exit(127);
}

// Runs kvmain with exactly these arguments: no shell between.
inline Outcome kvmain(const std::vector<std::string>& args) {
    int out[2];
    Outcome r;
    if (pipe(out)) return r;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        execKvmain(args);
    }
    close(out[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) r.output.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

struct Kvmain : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/kvmain_test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    Outcome script(const std::string& text) { return kvmain({"--script", write("s.kvs", text)}); }
    // md5sum's digest of text.
    std::string md5sum(const std::string& text) {
        std::string file = write("md5 input", text);
        std::string cmd = "md5sum < '" + file + "'";
        FILE* p = popen(cmd.c_str(), "r");
        char buf[64] = "";
        if (p) {
            if (!std::fgets(buf, sizeof buf, p)) buf[0] = 0;
            pclose(p);
        }
        return std::string(buf).substr(0, 32);
    }
};

inline bool peersBuilt() {
    std::string d = fs::path(KV_KVMAIN).parent_path().parent_path() / "testpeers";
    return access((d + "/kvtest_irserver").c_str(), X_OK) == 0 &&
           access((d + "/kvtest_probeserver").c_str(), X_OK) == 0;
}

inline const std::string kSample = std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/sample.gtx";
inline const std::string kNoPeers = "no peers running: run orb-peers first in the same script";

// A grey picture read from a PNG file, for the tests of what kvmain draws and prints.
struct Grey {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    int at(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? 255 : px[static_cast<size_t>(y) * w + x];
    }
    // Whether anything darker than mid grey lies in the box x0..x1, y0..y1 (inclusive).
    bool inked(int x0, int y0, int x1, int y1) const {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (at(x, y) < 128) return true;
        return false;
    }
    // Ink within r pixels of (x, y).
    bool inked(int x, int y, int r) const { return inked(x - r, y - r, x + r, y + r); }
};

// The PNG file in grey; an empty picture when it cannot be read.
inline Grey readPng(const fs::path& file) {
    Grey g;
    png_image im{};
    im.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&im, file.c_str())) return g;
    im.format = PNG_FORMAT_GRAY;
    g.px.resize(PNG_IMAGE_SIZE(im));
    if (!png_image_finish_read(&im, nullptr, g.px.data(), 0, nullptr)) return Grey{};
    g.w = static_cast<int>(im.width);
    g.h = static_cast<int>(im.height);
    return g;
}

}  // namespace kvtest
