// Compares two folders of PNG frames of the same names, as two builds rendered them, and says for
// each frame how many pixels have a channel that differs by more than a tolerance, and the largest
// difference. Exit 1 when a frame is missing or over the allowed share of such pixels.
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BEFORE_DIR AFTER_DIR [LEVELS [SHARE]]\n", argv[0]);
        return 2;
    }
    const int tolerance = argc > 3 ? std::atoi(argv[3]) : 8;
    const double allowed = argc > 4 ? std::atof(argv[4]) : 0.001;
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    bool failed = false;
    double worstShare = 0.0;
    int worstChannel = 0;
    for (const auto& name : names) {
        const std::string before = (std::filesystem::path(argv[1]) / name).string();
        const std::string after = (std::filesystem::path(argv[2]) / name).string();
        int w0 = 0, h0 = 0, w1 = 0, h1 = 0, n = 0;
        unsigned char* a = stbi_load(before.c_str(), &w0, &h0, &n, 4);
        unsigned char* b = stbi_load(after.c_str(), &w1, &h1, &n, 4);
        if (a == nullptr || b == nullptr || w0 != w1 || h0 != h1) {
            std::printf("%s: missing or of another size\n", name.c_str());
            failed = true;
        } else {
            long over = 0;
            int largest = 0;
            for (long i = 0; i < static_cast<long>(w0) * h0; ++i) {
                int pixel = 0;
                for (int c = 0; c < 3; ++c)
                    pixel = std::max(pixel, std::abs(a[4 * i + c] - b[4 * i + c]));
                largest = std::max(largest, pixel);
                if (pixel > tolerance) ++over;
            }
            const double share = static_cast<double>(over) / (static_cast<double>(w0) * h0);
            worstShare = std::max(worstShare, share);
            worstChannel = std::max(worstChannel, largest);
            if (share > allowed) failed = true;
            if (largest > 0) {
                std::printf("%s: %ld pixels over %d (%.4f %%), largest %d%s\n", name.c_str(), over,
                            tolerance, 100.0 * share, largest, share > allowed ? "  TOO MANY" : "");
            }
        }
        stbi_image_free(a);
        stbi_image_free(b);
    }
    std::printf("%zu frames; worst share over %d: %.4f %%; largest channel difference %d\n",
                names.size(), tolerance, 100.0 * worstShare, worstChannel);
    return failed ? 1 : 0;
}
