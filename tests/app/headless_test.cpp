/*
 * Runs the built program as a child process and checks its exit code and what it prints, and tries
 * the input script parser directly. Three tables drive most of it: bad runs that must stop before
 * a scene plays, lists of levels compared line by line with the same levels run alone, and script
 * texts that must be refused. For a bad run the fixture first builds the folders, Fill then puts
 * their paths into the row's text, and snapshots of the data folder around the run must match. The
 * test opens the stored values itself only before and after the child runs.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/ScriptedInput.h"
#include "core/ClavesGuardadas.h"
#include "platform/store/Prefs.h"
#include "support/CarreraRun.h"
#include "support/CraftedTemplates.h"
#include "support/ShippedLevels.h"
#include "support/TestGame.h"

namespace {

namespace fs = std::filesystem;

// The folder carries the process id, so tests running in parallel processes keep apart, while
// calls within one process share their stored values.
Outcome Carrera(const std::string& args) {
    const auto data =
        fs::path(::testing::TempDir()) / ("carrera-headless-" + std::to_string(::getpid()));
    return RunCarrera("--data-dir " + data.string() + " " + args);
}

// Makes the parent folders too, so a caller can name a deep path at once; a file already there is
// replaced. Binary mode keeps the bytes as given.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened comes back as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Headless, BootsStartsAnalyticsWithoutTheKeyAndLoadsLevelOneAt1500Ms) {
    const Outcome run = Carrera("--headless --seconds 3");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("0.000 scene 0 loaded\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("0.000 analytics started: crash reporting on, logging on, log level "
                           "verbose, in-app messaging on\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("1.500 scene 1 loaded\n"), std::string::npos) << run.out;
    // The key comes to the test as a build macro, so the search is for the very key this build was
    // given.
    EXPECT_EQ(run.out.find(CARRERA_ANALYTICS_KEY), std::string::npos);
}

TEST(Headless, TheSameSeedGivesTheSameTimeline) {
    const Outcome a = Carrera("--headless --seconds 2 --seed 7");
    const Outcome b = Carrera("--headless --seconds 2 --seed 7");
    EXPECT_EQ(a.out, b.out);
}

// A bad run: the shell's environment for the program, its flags, a part of the one message it
// must print, and what the row does to the data folder first. In all of them, {data} is a data
// folder holding a stored value (given as --data-dir unless the row chooses one), {file} a plain
// file, {work} a folder of the test's own, {script} an input script with a bad line, {big} a
// script of 17 MB, {fifo} a named pipe, {winN} the winning input of level N, {readOnly} a folder
// no one may write in, {asNobody} what runs the program as an ordinary user (root writes
// anywhere), and {noLevels}, {levelsFile}, {badBuild}, {gapBuild}, {dirBuild}, {brokenLevel3},
// {strangeLevel3}, {hugeLevel3}, {dirTemplate}, {chain}, {fanOut} game folders: without levels/,
// with levels/ a file, with a build list that is not JSON, one that names a scene that is not
// there, one that is a directory, the shipped game with level 3 cut short, with a control byte in a
// key of it and with a value of 100,000 characters in it, a level placing a template that is a
// directory, 3000 templates each placing the next, 8 templates each placing the next ten times.
struct BadRun {
    // Goes before the program on the command line, so it holds variable assignments or a command
    // that runs the program, as {asNobody} does.
    const char* environment;
    // Read by a shell: the rows rely on its quotes and on $(printf ...) to make empty, huge and
    // unprintable arguments.
    const char* args;
    const char* message;
    // Called at the end of SetUp. A row that has one also skips the last look at the stored value,
    // since it may have removed prefs.db.
    void (*spoil)(const fs::path& data, const fs::path& file) = nullptr;
};

// GoogleTest finds this by the argument's namespace and uses it to show the row, with the
// placeholders still unfilled, instead of raw bytes.
void PrintTo(const BadRun& run, std::ostream* out) {
    *out << run.environment << (*run.environment ? " " : "") << run.args;
}

// The shipped game with one level file replaced: the rest are links to the real ones.
fs::path ShippedGameWith(const fs::path& root, const std::string& level, const std::string& text) {
    // The replacement is written only when a shipped level has that very file name; with another
    // name the result is the shipped game unchanged.
    const fs::path shipped = CARRERA_SOURCE_ROOT;
    fs::create_directories(root / "levels");
    fs::create_directory_symlink(shipped / "assets", root / "assets");
    for (const auto& entry : fs::directory_iterator(shipped / "levels")) {
        const fs::path name = entry.path().filename();
        if (name == level) {
            // A file of its own, not a link: writing through a link would change the shipped
            // level.
            WriteFile(root / "levels" / name, text);
        } else {
            fs::create_symlink(entry.path(), root / "levels" / name);
        }
    }
    return root;
}

// Builds for each row a data folder with a stored value and a work folder with the broken files
// and games, and keeps the table that turns placeholders into their paths.
class BadRunTest : public ::testing::TestWithParam<BadRun> {
  protected:
    // Differs from the -1 that the test reads back when the value is missing, so a lost store
    // cannot pass for a kept one.
    static constexpr int kStored = 4321;

    void SetUp() override {
        data_ = FreshFolder("bad-run-data");
        Prefs::Open(data_);
        Prefs::SetInt(Clave::DineroTotal, kStored);
        // Closed before the child runs, as the child opens the same folder on its own.
        Prefs::Close();
        work_ = FreshFolder("bad-run");
        file_ = work_ / "plain.txt";
        WriteFile(file_, "not a folder\n");
        WriteFile(work_ / "script.input", "0.5 press\nsoon release\n");
        WriteFile(work_ / "big.input", "0.5 press\n");
        // Growing the file fills it with zero bytes up to 17 MB, just over the 16 MB that the
        // message gives as the limit, with no need to build the text in memory.
        fs::resize_file(work_ / "big.input", 17 * 1024 * 1024);
        // No process ever writes to this pipe, so a program that simply opened it to read would
        // wait forever.
        mkfifo((work_ / "pipe.input").c_str(), 0644);
        fs::create_directories(work_ / "readOnly");
        // Reading and searching stay allowed, so the folder is found but nothing can be created in
        // it. TearDown gives the owner's right back before it deletes.
        fs::permissions(work_ / "readOnly",
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        fs::create_directories(work_ / "noLevels");
        WriteFile(work_ / "levelsFile" / "levels", "not a folder\n");
        WriteFile(work_ / "badBuild" / "levels" / "build.json", "{\"scenes\": [");
        // Scenes 0 and 1 get files below, so scene 2 is the one gap. The row asks for level 1,
        // which is there: the message can come only from a check of the whole list.
        WriteFile(work_ / "gapBuild" / "levels" / "build.json",
                  R"({"scenes": ["00_boot.json", "01_level.json", "02_gone.json"]})");
        WriteFile(work_ / "gapBuild" / "levels" / "00_boot.json", "{}");
        WriteFile(work_ / "gapBuild" / "levels" / "01_level.json", "{}");
        // The last part of the path becomes a directory too, so build.json exists but is not a
        // file.
        fs::create_directories(work_ / "dirBuild" / "levels" / "build.json");
        ShippedGameWith(work_ / "brokenLevel3", "03_level.json", "{\"objects\": [");
        // In a raw string the escape stays six plain characters, which is valid JSON; the JSON
        // parser is what turns it into the control byte.
        ShippedGameWith(work_ / "strangeLevel3", "03_level.json",
                        R"({"objects": [{"name": "A", "\u001b[2J": 1}]})");
        // The layer is a string where a number belongs, so the message quotes it; at 100,000
        // characters it would break the line limit of the test if it were not cut.
        ShippedGameWith(
            work_ / "hugeLevel3", "03_level.json",
            R"({"objects": [{"name": "A", "layer": ")" + std::string(100000, '9') + R"("}]})");
        const fs::path dirTemplate = WriteCraftedGame(work_ / "dirTemplate", 2, 1);
        // The file has to go first, as a directory cannot be created under a name that a file
        // still holds.
        fs::remove(dirTemplate / "assets" / "T0.json");
        fs::create_directory(dirTemplate / "assets" / "T0.json");
        // Thousands of files: written only for the rows that play them.
        const std::string row = std::string(GetParam().environment) + GetParam().args;
        if (row.find("{chain}") != std::string::npos) WriteCraftedGame(work_ / "chain", 3000, 1);
        // Few files but a huge scene: with each of the 8 templates placing the next ten times, the
        // last would be placed 10^7 times, far past the limit of 100000 objects.
        if (row.find("{fanOut}") != std::string::npos) WriteCraftedGame(work_ / "fanOut", 8, 10);
        // The braces are part of each name, so one placeholder cannot match inside another.
        places_ = {{"{data}", data_.string()},
                   {"{file}", file_.string()},
                   {"{work}", work_.string()},
                   {"{script}", (work_ / "script.input").string()},
                   {"{big}", (work_ / "big.input").string()},
                   {"{fifo}", (work_ / "pipe.input").string()},
                   {"{readOnly}", (work_ / "readOnly").string()},
                   {"{asNobody}",
                    geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : ""},
                   {"{win1}", WinningInput(1).string()},
                   {"{win2}", WinningInput(2).string()}};
        // Each of these stands for the folder of the same name. {chain} and {fanOut} get a path in
        // every row, though their folders are written only where the row uses them.
        for (const char* root :
             {"noLevels", "levelsFile", "badBuild", "gapBuild", "dirBuild", "brokenLevel3",
              "strangeLevel3", "hugeLevel3", "dirTemplate", "chain", "fanOut"})
            places_.push_back({"{" + std::string(root) + "}", (work_ / root).string()});
        // Comes last, when the stored value and the files are in place, so that nothing above
        // undoes the damage.
        if (GetParam().spoil != nullptr) GetParam().spoil(data_, file_);
    }
    void TearDown() override {
        // The test body may leave the store open after reading the value back.
        Prefs::Close();
        // With an error code the cleanup does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code error;
        // An ordinary user cannot delete what lies in a folder without the write right, so it is
        // restored before the removal.
        for (const fs::path& folder : {data_, work_ / "readOnly"})
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(data_, error);
        fs::remove_all(work_, error);
    }

    // Puts the real paths in place of the placeholders, as often as each occurs: {win1},{win2}
    // becomes two paths with the comma kept. It serves the arguments, the environment and the
    // expected message alike, so all three speak of the same paths.
    std::string Fill(std::string text) const {
        for (const auto& [name, place] : places_) {
            for (std::size_t at = text.find(name); at != std::string::npos;
                 at = text.find(name, at)) {
                text.replace(at, name.size(), place);
                // Goes on after the inserted path; searching it again would never end if the path
                // held the placeholder's own name.
                at += place.size();
            }
        }
        return text;
    }

    // Every file of the data folder with its bytes (a link by where it points), and the plain
    // file's bytes.
    std::map<std::string, std::string> Snapshot() const {
        // The plain file lies outside the data folder and is added by hand: one row links prefs.db
        // to it, and a write through that link would show in its bytes.
        std::map<std::string, std::string> files{{file_.string(), ReadFile(file_)}};
        for (const auto& entry : fs::recursive_directory_iterator(data_)) {
            // Looks at the entry itself; the plain status would follow a link and describe its
            // target.
            const auto status = entry.symlink_status();
            files[entry.path().string()] = fs::is_symlink(status)
                                               ? "-> " + fs::read_symlink(entry.path()).string()
                                           : fs::is_regular_file(status) ? ReadFile(entry.path())
                                                                         : "";
        }
        return files;
    }

    fs::path data_;
    fs::path work_;
    fs::path file_;
    // Pairs of placeholder and path, filled by SetUp and read by Fill.
    std::vector<std::pair<std::string, std::string>> places_;
};

TEST_P(BadRunTest, ExitsWithCodeTwoAndOneMessageAndTouchesNoStoredValue) {
    const std::string environment = Fill(GetParam().environment);
    std::string args = Fill(GetParam().args);
    // Unless the row chooses the data folder itself, the run is pointed at the stored value.
    if (args.find("--data-dir") == std::string::npos &&
        environment.find("XDG_DATA_HOME") == std::string::npos) {
        args = "--data-dir " + data_.string() + " " + args;
    }
    // Taken after the row's spoiling, so that damage counts as the starting state and only what
    // the program does can make a difference.
    const auto before = Snapshot();
    const Outcome run = RunCarrera(args, environment);
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find(Fill(GetParam().message)), std::string::npos) << run.out;
    EXPECT_EQ(Messages(run.out), 1) << run.out;
    // The timeline reports a scene as in '0.000 scene 0 loaded', so without this word not even the
    // boot scene was reached.
    EXPECT_EQ(run.out.find(" loaded"), std::string::npos) << "a scene was played:\n" << run.out;
    // However long or strange the token, the message stays a line a terminal shows as it is.
    for (const std::string& line : Lines(run.out)) {
        // Rows pass tokens of 100,000 characters, so a message that echoed one whole would fail
        // here.
        EXPECT_LT(line.size(), 1000u) << line.substr(0, 200);
        // The cast matters where char is signed: a byte of 0x80 or more, as in UTF-8 text, would
        // be negative and count as a control byte.
        for (char c : line)
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a control byte in: " << line;
    }
    // Compares names as well as bytes, so a file added or removed in the data folder fails the
    // test too.
    EXPECT_EQ(Snapshot(), before);
    if (GetParam().spoil == nullptr) {
        Prefs::Open(data_);
        EXPECT_EQ(Prefs::GetInt(Clave::DineroTotal, -1), kStored);
    }
}

// The limits are tried from just outside: 0 and -1 seconds where the value must be above 0, and
// the seed 18446744073709551616, which is 2^64, one more than 64 bits hold. In a list the message
// names the bad item alone, 'x' for 1,x, but an empty item is reported with the whole list, as it
// has no text of its own to show.
INSTANTIATE_TEST_SUITE_P(
    Flags, BadRunTest,
    ::testing::Values(
        BadRun{"", "--headless --bogus", "--bogus"},
        BadRun{"", "--headless --seconds", "--seconds"},
        BadRun{"", "--headless --seconds -1", "--seconds: expected seconds above 0"},
        BadRun{"", "--headless --seconds 0", "got '0'"},
        BadRun{"", "--headless --seconds nan", "got 'nan'"},
        BadRun{"", "--headless --seconds 1e9", "up to 86400, got '1e9'"},
        BadRun{"", "--headless --level", "--level"},
        BadRun{"", "--headless --level two", "--level: expected a whole number from 0"},
        BadRun{"", "--headless --level -1", "got '-1'"},
        BadRun{"", "--headless --level 99 --seconds 1", "--level 99: no scene 99 in the build"},
        BadRun{"", "--headless --level 1,99", "--level 99: no scene 99 in the build"},
        BadRun{"", "--headless --level 1,x", "got 'x'"},
        BadRun{"", "--level 1,2", "--level: a list of levels is played only with --headless"},
        BadRun{"", "--headless --seed", "--seed"},
        BadRun{"", "--headless --seed -1", "--seed: expected a whole number from 0"},
        BadRun{"", "--headless --seed 18446744073709551616", "got '18446744073709551616'"},
        BadRun{"", "--headless --input", "--input"},
        BadRun{"", "--headless --input /nonexistent/file", "/nonexistent/file"},
        BadRun{"", "--headless --level 1,2 --input {win1},/nonexistent/file", "/nonexistent/file"},
        BadRun{"", "--headless --input {script}", "{script}:2: expected a time in seconds"},
        BadRun{"", "--headless --level 1,2 --input {win1},{script}", "{script}:2:"},
        BadRun{"", "--headless --level 1,2 --input {win1}", "--input: 1 script for 2 levels"},
        BadRun{"", "--headless --input {win1},{win2}", "--input: 2 scripts for the boot scene"},
        BadRun{"", "--headless --rounds", "--rounds"},
        BadRun{"", "--headless --rounds 0", "--rounds: expected a whole number from 1"},
        BadRun{"", "--headless --rounds 2.5", "got '2.5'"},
        BadRun{"", "--rounds 2", "--rounds requires --headless"},
        BadRun{"", "--headless --data-dir", "--data-dir"},
        BadRun{"", "--headless --screenshot", "--screenshot"},
        BadRun{"", "--headless --at 2", "--at"},
        BadRun{"", "--screenshot {data}/shot.png --at -1", "--at: expected seconds from 0"},
        BadRun{"", "--screenshot-every 1", "--screenshot-every requires --screenshot-dir"},
        BadRun{"", "--screenshot-dir {data}/shots", "--screenshot-dir requires --screenshot-every"},
        BadRun{"", "--screenshot-every 0 --screenshot-dir {data}/shots",
               "--screenshot-every: expected seconds above 0"},
        BadRun{"", "--screenshot {data}/a.png --screenshot-every 1 --screenshot-dir {data}/s",
               "--screenshot excludes --screenshot-every"},
        BadRun{"", "--headless --data-dir ''", "--data-dir: expected a folder, got ''"},
        BadRun{"", "--screenshot '' --at 1", "--screenshot: expected a PNG file, got ''"},
        BadRun{"", "--headless --screenshot {work}/shot.png", "--headless excludes --screenshot"},
        BadRun{"", "--headless --level 1,,2", "--level: empty item in the list '1,,2'"},
        BadRun{"", "--headless --level 1,", "--level: empty item in the list '1,'"},
        BadRun{"", "--headless --level 1,2 --input {win1},", "--input: empty item in the list"},
        // A token of 100,000 characters is echoed as its first 80, control bytes escaped.
        BadRun{"", "--headless --seed x$(printf '%0100000d' 0)", "got 'x00000000000"},
        BadRun{"", "--headless --seed x$(printf '%0100000d' 0)", "0000...'"},
        BadRun{"", "--headless --level \"$(printf '1\\033[2J')\"", "got '1\\x1B[2J'"},
        BadRun{"", "--headless \"$(printf -- '--\\033[2J\\a')\"", "unknown flag '--\\x1B[2J\\x07'"},
        BadRun{"", "--headless stray", "unexpected 'stray'"}));

// Reading /dev/zero has no end and the pipe has no writer, so both must be refused by their kind
// before a read. /proc/self/mem does pass for a regular file, and fails only when its first bytes
// are read.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadRunTest,
    ::testing::Values(BadRun{"", "--headless --input /dev/zero",
                             "/dev/zero: is not a regular file"},
                      BadRun{"", "--headless --input {fifo}", "{fifo}: is not a regular file"},
                      BadRun{"", "--headless --input {work}", "{work}: is a directory"},
                      BadRun{"", "--headless --input {big}", "{big}: is larger than 16 MB"},
                      BadRun{"", "--headless --input /proc/self/mem",
                             "/proc/self/mem: cannot be read (Input/output error)"}));

// Asking for level 2 alone still has to report level 3, so the levels are checked before play
// whichever one is asked for. The row with the empty display variables leaves no screen to open:
// the broken level must be reported ahead of that. The chain of 3000 templates goes past the depth
// limit of 100, the fan past the limit on objects.
INSTANTIATE_TEST_SUITE_P(
    Levels, BadRunTest,
    ::testing::Values(
        // Level 2 would store its money before level 3 is reached.
        BadRun{"CARRERA_ROOT={brokenLevel3}", "--headless --level 2,3 --input {win2},{win2}",
               "carrera: levels/03_level.json: not valid JSON"},
        BadRun{"CARRERA_ROOT={brokenLevel3}", "--headless",
               "carrera: levels/03_level.json: not valid JSON"},
        BadRun{"CARRERA_ROOT={brokenLevel3} DISPLAY= WAYLAND_DISPLAY=", "--level 2",
               "carrera: levels/03_level.json: not valid JSON"},
        BadRun{"CARRERA_ROOT={brokenLevel3}", "--screenshot {work}/shot.png --at 1 --level 2",
               "carrera: levels/03_level.json: not valid JSON"},
        BadRun{"CARRERA_ROOT={dirBuild}", "--headless",
               "{dirBuild}/levels/build.json: is a directory"},
        // A level's names and values reach the message shown, not obeyed, and cut short.
        BadRun{"CARRERA_ROOT={strangeLevel3}", "--headless",
               "levels/03_level.json: object 'A': unknown key '\\x1B[2J'"},
        BadRun{"CARRERA_ROOT={hugeLevel3}", "--headless",
               "object 'A': 'layer' must be an integer 0..31, got \"99999"},
        BadRun{"CARRERA_ROOT={dirTemplate}", "--headless --level 1",
               "levels/01_level.json: assets/T0.json: is a directory"},
        BadRun{"CARRERA_ROOT={chain}", "--headless --level 1",
               "nested deeper than 100 objects, counting the templates placed in each other"},
        BadRun{"CARRERA_ROOT={fanOut}", "--headless",
               "assets/T2.json: more than 100000 objects in one scene or copy"}));

// The place for the picture has to be refused before a scene plays, not when the picture is due at
// 1 s. A missing folder is an error and is not created.
INSTANTIATE_TEST_SUITE_P(
    Screenshots, BadRunTest,
    ::testing::Values(
        BadRun{"", "--screenshot {work}/nowhere/shot.png --at 1",
               "--screenshot {work}/nowhere/shot.png: no folder {work}/nowhere"},
        BadRun{"", "--screenshot {work} --at 1", "--screenshot {work}: is a directory"},
        BadRun{
            "{asNobody}", "--screenshot {readOnly}/shot.png --at 1",
            "--screenshot {readOnly}/shot.png: cannot write in {readOnly} (Permission denied)"}));

// These rows spoil the places the program reads from and writes to. XDG_DATA_HOME gets a carrera
// folder added to it, as the expected message shows. The name of 300 zeros is longer than the 255
// bytes that common file systems allow.
INSTANTIATE_TEST_SUITE_P(
    Folders, BadRunTest,
    ::testing::Values(
        BadRun{"", "--headless --data-dir {file}", "data folder {file}: {file} is a file"},
        BadRun{"", "--headless --data-dir {file}/carrera", "{file} is a file, not a folder"},
        BadRun{"", "--screenshot-every 1 --screenshot-dir {file}/shots",
               "--screenshot-dir {file}/shots: {file} is not a folder"},
        BadRun{"XDG_DATA_HOME={file}", "--headless --level 1",
               "data folder {file}/carrera: {file} is a file"},
        BadRun{"CARRERA_ROOT={noLevels}", "--headless", "{noLevels}/levels: no such folder"},
        BadRun{"CARRERA_ROOT={levelsFile}", "--headless", "{levelsFile}/levels: not a folder"},
        BadRun{"CARRERA_ROOT={badBuild}", "--headless", "{badBuild}/levels/build.json: "},
        BadRun{"CARRERA_ROOT={gapBuild}", "--headless --level 1",
               "{gapBuild}/levels/build.json: scene 2 is levels/02_gone.json, which is "
               "missing"},
        BadRun{"{asNobody}", "--headless --data-dir {readOnly}",
               "data folder {readOnly}: cannot keep settings in prefs.db"},
        BadRun{"{asNobody}", "--headless", "data folder {data}: cannot keep settings in prefs.db",
               [](const fs::path& data, const fs::path&) {
                   // The folder can still be listed, which the snapshots need; TearDown restores
                   // the right.
                   fs::permissions(data, fs::perms::owner_write, fs::perm_options::remove);
               }},
        BadRun{"", "--headless --data-dir {data}/$(printf '%0300d' 0)",
               "cannot be created (File name too long)"},
        BadRun{"", "--headless", "data folder {data}: prefs.db is a directory",
               [](const fs::path& data, const fs::path&) {
                   // The stored database makes way for a directory of the same name, so this row
                   // has no value left to read back.
                   fs::remove(data / "prefs.db");
                   fs::create_directory(data / "prefs.db");
               }},
        BadRun{"", "--headless", "data folder {data}: prefs.db-shm is a directory",
               [](const fs::path& data, const fs::path&) {
                   // Here prefs.db itself stays as it was; only the name beside it is taken.
                   fs::create_directory(data / "prefs.db-shm");
               }},
        BadRun{"", "--headless",
               "data folder {data}: prefs.db is a symbolic link, which the game does not follow",
               [](const fs::path& data, const fs::path& file) {
                   fs::remove(data / "prefs.db");
                   // The snapshot keeps both where the link points and the bytes of its target, so
                   // it would show a link that was replaced as well as one that was followed.
                   fs::create_symlink(file, data / "prefs.db");
               }}));

TEST(Headless, HelpListsTheFlags) {
    const Outcome run = Carrera("--help");
    EXPECT_EQ(run.code, 0);
    for (const char* flag :
         {"--headless", "--level", "--input", "--rounds", "--seed", "--data-dir", "--seconds"}) {
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    }
}

// A list of levels played in one process: which levels with which scripts, and the other flags.
struct LevelList {
    // Level and script path, in playing order; the two are joined into lists of equal length for
    // --level and --input.
    std::vector<std::pair<int, std::string>> plays;
    // Given to the joint run and to the single runs alike, so it must not hold --rounds, which has
    // a field of its own.
    std::string flags;
    // At 0 the flag is left out: the list plays once and no line of figures is expected.
    int rounds;
};

void PrintTo(const LevelList& list, std::ostream* out) {
    for (const auto& [level, input] : list.plays)
        *out << "level " << level << " from " << input << ", ";
    *out << list.flags << " rounds " << list.rounds;
}

class LevelListTest : public ::testing::TestWithParam<LevelList> {};

// The list prints, round after round, the very timelines that the levels print when each is run
// alone, one after another on the same data folder; with --rounds, each round ends with its
// figures.
TEST_P(LevelListTest, PlaysEachLevelAsARunOfItsOwnAndPrintsEveryTimeline) {
    const LevelList& list = GetParam();
    std::string levels;
    std::string inputs;
    for (const auto& [level, input] : list.plays) {
        // The comma goes before every item but the first, as an empty item in a list is refused:
        // levels 1 and 2 give 1,2.
        levels += (levels.empty() ? "" : ",") + std::to_string(level);
        inputs += (inputs.empty() ? "" : ",") + input;
    }
    const std::string rounds = list.rounds > 0 ? " --rounds " + std::to_string(list.rounds) : "";
    const Outcome together =
        RunCarrera("--headless --data-dir " + FreshFolder("list").string() + " --level " + levels +
                   " --input " + inputs + " " + list.flags + rounds);
    ASSERT_EQ(together.code, 0) << together.out;

    // Made once, outside the loops, so that what one level stores is there for the next, as it is
    // in the joint run.
    const fs::path alone = FreshFolder("alone");
    // A round must report some memory, objects and components, so those figures cannot be 0;
    // tweens and timers may have run out.
    const std::regex figures(
        "round [0-9]+ rss_kb [1-9][0-9]* objects [1-9][0-9]* components "
        "[1-9][0-9]* tweens [0-9]+ timers [0-9]+");
    std::vector<std::string> expected;
    // With 3 rounds of two levels this makes six single runs; with 0 the list is still played
    // once.
    for (int round = 1; round <= std::max(list.rounds, 1); ++round) {
        for (const auto& [level, input] : list.plays) {
            const Outcome run =
                RunCarrera("--headless --data-dir " + alone.string() + " --level " +
                           std::to_string(level) + " --input " + input + " " + list.flags);
            ASSERT_EQ(run.code, 0) << run.out;
            ASSERT_NE(run.out.find("0.000 scene " + std::to_string(level) + " loaded\n"),
                      std::string::npos)
                << run.out;
            for (const std::string& line : Lines(run.out))
                expected.push_back(line);
        }
        // The figures cannot be known ahead, so only the start of the line is expected. The space
        // at its end keeps 'round 1 ' from matching round 10.
        if (list.rounds > 0) expected.push_back("round " + std::to_string(round) + " ");
    }
    const std::vector<std::string> lines = Lines(together.out);
    // Must stop the test on a difference, as the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), expected.size()) << together.out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the line begins with the text.
        if (expected[i].rfind("round ", 0) == 0) {
            EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << "line " << i + 1;
            EXPECT_TRUE(std::regex_match(lines[i], figures)) << lines[i];
        } else {
            EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
        }
    }
}

// Gives the path of a script with a single tap of 0.1 s, from 0.3 to 0.4 s, and no press after it.
std::string StandingStill() {
    // Every test process writes it while its tests are listed, as others read it: written
    // beside it and renamed over it, so no run ever reads it half written.
    const fs::path script = fs::path(::testing::TempDir()) / "carrera-stand-still.input";
    // Adds to the file name without a separator, as in carrera-stand-still.input.1234: each
    // process writes its own file, in the same folder, where a rename replaces the old one in a
    // single step.
    fs::path written = script;
    written += "." + std::to_string(getpid());
    WriteFile(written, "# the start tap, then nobody runs\n0.3 press 540 900\n0.4 release\n");
    fs::rename(written, script);
    return script.string();
}

// The scripts are made ready while the table is registered, before the tests run. The last row
// comes to six timelines, two levels in each of 3 rounds, each cut at 8 s.
INSTANTIATE_TEST_SUITE_P(
    Lists, LevelListTest,
    ::testing::Values(
        // Both won: each ends six seconds after its results.
        LevelList{{{1, WinningInput(1).string()}, {2, WinningInput(2).string()}}, "", 0},
        // A lost race ends three seconds after the rivals finish; the next level still plays.
        LevelList{{{2, StandingStill()}, {1, WinningInput(1).string()}}, "", 0},
        // The seconds limit holds for each level, the same level twice included.
        LevelList{
            {{1, WinningInput(1).string()}, {1, WinningInput(1).string()}}, "--seconds 10", 0},
        LevelList{{{1, WinningInput(1).string()}, {2, WinningInput(2).string()}},
                  "--seconds 8 --seed 7",
                  3}));

struct BadScript {
    const char* text;
    // The whole answer of Parse, compared exactly, with the file name and the line number in
    // front.
    const char* message;
};

class BadInputScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadInputScript, IsRefusedWithTheLineAndWhat) {
    ScriptedInput script;
    EXPECT_EQ(script.Parse(GetParam().text, "moves.input"), GetParam().message);
    // Lines read before the bad one are dropped as well: in the row where time goes back, the good
    // press at 1.0 must not remain.
    EXPECT_TRUE(script.events().empty());
}

// Lines count from 1. In '1 press 1 2 3' the position takes 1 and 2, which leaves the 3 over; in
// '1 press 2000 10' X is beyond the width of 1080.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadInputScript,
    ::testing::Values(
        BadScript{"soon press", "moves.input:1: expected a time in seconds, got 'soon'"},
        BadScript{"1.0 tap", "moves.input:1: expected 'press' or 'release'"},
        BadScript{"1.0 press\n0.5 release", "moves.input:2: time goes back (0.5)"},
        BadScript{"1 press 10", "moves.input:1: a position needs X and Y"},
        BadScript{"1 press 2000 10", "moves.input:1: position outside the 1080x1920 screen"},
        BadScript{"1 press 1 2 3", "moves.input:1: unexpected '3'"}));

TEST(ScriptedInputFile, ReadsPressesAndReleasesWithPositions) {
    ScriptedInput script;
    // An empty answer means success. The comment and the blank line are skipped, so four lines
    // give two events.
    ASSERT_EQ(script.Parse("# a tap\n0.5 press 100 200\n\n0.75 release\n", "tap.input"), "");
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_TRUE(script.events()[0].pressed);
    EXPECT_EQ(script.events()[0].position, glm::vec2(100, 200));
    EXPECT_FALSE(script.events()[1].pressed);
    EXPECT_EQ(script.events()[1].position, glm::vec2(100, 200));  // lifted where it was
    EXPECT_DOUBLE_EQ(script.events()[1].time, 0.75);
}

}  // namespace
