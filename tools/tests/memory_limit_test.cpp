// The inspector under a limit on its address space, as a small device or a
// container gives it: every output form either finishes or says that memory
// ran out (exit 4), and is never killed; word listings, four million words
// at 16 MiB, need no memory for their size.

#include "tools/tests/program.h"
#include "tools/tests/record_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace graphics_parcel_test;

const std::string kOutOfMemory =
        "graphics-parcel: out of memory; the input may need more memory than this machine gives the tool\n";

// Stands for the capture's file in a command's arguments.
constexpr const char* kCapture = "CAPTURE";

// A 16 MiB capture: an SfInfo, then data no writer sent; made by the tests
// that use it and removed after each.
class MemoryLimit : public testing::Test {
  protected:
    void SetUp() override {
        std::vector<uint8_t> bytes = sampleOf("SfInfo");
        std::mt19937 random(7);
        while (bytes.size() < (size_t{16} << 20)) bytes.push_back(static_cast<uint8_t>(random()));
        std::ofstream(capture_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override {
        for (const std::string& file : {capture_, out_, err_, code_}) std::remove(file.c_str());
    }

    // Runs `args` on the capture with `kib` KiB of address space; standard
    // output goes through `consumer` (a shell command) into a file.
    Result runLimited(std::vector<std::string> args, int kib, const std::string& consumer = "cat >/dev/null") const {
        std::replace(args.begin(), args.end(), std::string(kCapture), capture_);
        std::string command = "ulimit -v " + std::to_string(kib) + "; { " + graphics_parcel_test::quoted(GRAPHICS_PARCEL);
        for (const std::string& arg : args) command += " " + graphics_parcel_test::quoted(arg);
        command += " 2>" + graphics_parcel_test::quoted(err_) + "; echo $? >" + graphics_parcel_test::quoted(code_) +
                   "; } | " + consumer + " >" + graphics_parcel_test::quoted(out_);
        EXPECT_EQ(std::system(("sh -c " + graphics_parcel_test::quoted(command)).c_str()), 0) << command;
        Result result;
        result.exit = std::stoi(readFile(code_));
        result.out = readFile(out_);
        result.err = readFile(err_);
        return result;
    }

  private:
    std::string capture_ = scratch("large.bin"), out_ = scratch("limited.out"), err_ = scratch("limited.err"),
                code_ = scratch("limited.code");
};

// The address space limit would stop an emulator or a sanitizer's runtime
// before the program itself.
bool limitApplies() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return false;
#endif
#endif
    return std::string(GRAPHICS_PARCEL_LAUNCHER).empty();
}

const std::vector<std::vector<std::string>> kOutputForms = {
        {"decode", "SfInfo", kCapture},
        {"decode", "SfInfo", "--json", kCapture},
        {"decode", "SfInfo", "--words", kCapture},
        {"decode", "SfInfo", "--words", "--json", kCapture},
        {"identify", kCapture},
        {"diff", "SfInfo", kCapture, kCapture},
        {"plot", "IspStatistics", kCapture},
        {"view", "SfInfo", kCapture},
};

TEST_F(MemoryLimit, EveryOutputFormFinishesOrSaysThatMemoryRanOut) {
    if (!limitApplies()) GTEST_SKIP() << "the limit would stop the launcher or the sanitizer runtime first";
    // From too little to read the input to enough for most forms, so that
    // memory runs out at a different step each time.
    for (const int kib : {15000, 25000, 35000, 45000}) {
        for (const std::vector<std::string>& form : kOutputForms) {
            const Result result = runLimited(form, kib);
            std::string shown;
            for (const std::string& arg : form) shown += arg + " ";
            if (result.exit == 4) {
                EXPECT_EQ(result.err, kOutOfMemory) << shown << kib;
            } else {
                EXPECT_TRUE(result.exit == 0 || result.exit == 1) << shown << kib << ": exit " << result.exit << "\n"
                                                                  << result.err;
            }
        }
    }
}

TEST_F(MemoryLimit, WordListingsNeedNoMemoryForTheirSize) {
    if (!limitApplies()) GTEST_SKIP() << "the limit would stop the launcher or the sanitizer runtime first";
    // The input and the parcel holding it take 32 MiB; the listing is
    // 230 MiB of text and the JSON 800 MiB.
    const int kib = 60000;
    const Result lines = runLimited({"decode", "SfInfo", "--words", kCapture}, kib, "wc -l");
    EXPECT_EQ(lines.exit, 0) << lines.err;
    EXPECT_EQ(std::stoul(lines.out), size_t{4} << 20);
    const Result json = runLimited({"decode", "SfInfo", "--words", "--json", kCapture}, kib, "tail -c 120");
    EXPECT_EQ(json.exit, 0) << json.err;
    EXPECT_NE(json.out.find("\"meaning\": \"beyond the record's frame\"\n    }\n  ]\n}\n"), std::string::npos)
            << json.out;
}

}  // namespace
