/*
 * Breaks a sound level fixture one spot at a time and compares the checker's whole answer with the
 * lines expected, then puts the levels of the build through the same checker, both directly and by
 * way of the program's flag. A row of kBroken says where the edit goes; the test makes it on the
 * parsed JSON in memory, loads the text into a fresh engine and only then calls
 * LevelChecker::Check on that engine. Because complete lists are compared, an extra problem fails
 * a row just as a missing one does.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/headless/LevelChecker.h"
#include "platform/scene/BuildList.h"
#include "support/TestGame.h"

namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

json ReadFixture(const std::string& name) {
    std::ifstream in(TestGame::Fixture(name));
    return json::parse(in);
}

// The object of the level whose "id" or "name" is `key`.
json& Object(json& level, const std::string& key) {
    // The first hit in file order wins, by id or by name, so a key must not also fit an earlier
    // object.
    for (json& object : level["objects"]) {
        if (object.value("id", "") == key || object.value("name", "") == key) return object;
    }
    ADD_FAILURE() << "no object " << key;
    // ADD_FAILURE does not end the test, so the caller still needs a reference that outlives this
    // call. The edit then lands in this spare value and the level stays as it was.
    static json none;
    return none;
}

// A field of one of its components, or of the object itself for an empty type.
json& Field(json& level, const std::string& key, const std::string& type,
            const std::string& field) {
    json& object = Object(level, key);
    // Indexing adds a missing key as null, so a row can set a field the fixture does not have.
    if (type.empty()) return object[field];
    for (json& component : object["components"]) {
        if (component.value("type", "") == type) return component[field];
    }
    object["components"].push_back({{"type", type}});
    return object["components"].back()[field];
}

// One edit and the answer it must get. An empty type means a field of the object itself, value is
// JSON text (a string needs its own quotes), and empty problems mean the level must still pass.
struct Broken {
    const char* name;
    const char* fixture;
    const char* object;
    const char* type;
    const char* field;
    const char* value;
    // Each a line of the checker, after "checker/FIXTURE: ".
    Lines problems;
};

void PrintTo(const Broken& c, std::ostream* out) {
    *out << c.name;
}

// The two Sound rows show that a fixture passes before anything is broken in it. Positions on the
// track fall toward 0 as a runner advances: in [0.5, 0.8] the entry 0.8 already lies behind a
// runner at 0.5, so index 1 is reported, and a restart at 0.877 is past an obstacle at 0.950.
const Broken kBroken[] = {
    {"SoundMainFlow", "main.json", "player", "", "name", "\"Jugador\"", {}},
    {"SoundPoseFlow", "pose.json", "player", "", "name", "\"Jugador\"", {}},
    {"CheckpointOutsideRange",
     "main.json",
     "player",
     "JugadorPrueba",
     "obstaculos",
     "[0.8, 1.2]",
     {"Jugador: JugadorPrueba.obstaculos[1]: 1.200 is outside 0..1"}},
    {"CheckpointsOutOfOrder",
     "main.json",
     "player",
     "JugadorPrueba",
     "obstaculos",
     "[0.5, 0.8]",
     {"Jugador: JugadorPrueba.obstaculos[1]: 0.800 is not met after 0.500 (the runner goes "
      "toward 0)"}},
    {"CameraChangesOutOfOrder",
     "main.json",
     "player",
     "JugadorPrueba",
     "trigerCambioCamara",
     "[0.3, 0.6]",
     {"Jugador: JugadorPrueba.trigerCambioCamara[1]: 0.600 is not met after 0.300 (the runner "
      "goes toward 0)"}},
    {"RivalCheckpointsOutOfOrder",
     "main.json",
     "rival0",
     "EnemigosPrueba",
     "obstaculos",
     "[0.45, 0.8]",
     {"Rival0: EnemigosPrueba.obstaculos[1]: 0.800 is not met after 0.450 (the runner goes "
      "toward 0)"}},
    {"RivalFinishNeverReached",
     "main.json",
     "rival0",
     "EnemigosPrueba",
     "final",
     "1.0",
     {"Rival0: EnemigosPrueba.final: 1.000 is never reached from 1.000"}},
    {"SlideTriggerNeverReached",
     "main.json",
     "Tobogan",
     "TrackTrigger",
     "percent",
     "1.0",
     {"Tobogan: TrackTrigger.percent: 1.000 is never reached by Jugador from 1.000"}},
    {"SolidObstaclesOverlap",
     "main.json",
     "Piston",
     "",
     "position",
     "[0, 0.6, -28]",
     {"Martillo/Mazo: BoxCollider.size: overlaps Piston at rest"}},
    {"TrackEndsAwayFromThePool",
     "main.json",
     "piscina",
     "",
     "position",
     "[0, -9.2, -120]",
     {"Jugador: PathFollower.track: main ends 56.000 from the finale Piscina"}},
    {"PartnerOnTheRivalsLayer",
     "main.json",
     "player",
     "",
     "overrides",
     R"({"esposa": {"layer": 2}})",
     {"Jugador/Esposa: layer 2: the slide zone ZonaTobogan (CambioDeCamaraTobogan) takes it for "
      "a rival couple"}},
    {"RestartPastTheObstacle",
     "pose.json",
     "Martillo",
     "",
     "position",
     "[-2.6, 0.6, -2]",
     {"Martillo/Mazo: layer 6: Jugador puts Jugador back at 0.877, not before the obstacle at "
      "0.950 on track main",
      "Martillo/Mazo: layer 6: Enemigos puts Rival0 back at 0.900, not before the obstacle at "
      "0.950 on track carril1"}},
    {"RivalLaneMissesTheFinish",
     "pose.json",
     "meta",
     "",
     "position",
     "[10, 1, -38.8]",
     {"Rival0: PathFollower.track: carril1 never runs through a finish line"}},
};

class LevelCheck : public ::testing::TestWithParam<Broken> {};

TEST_P(LevelCheck, RefusesWhatIsBrokenAndOnlyThat) {
    const Broken& c = GetParam();
    json level = ReadFixture(std::string("checker/") + c.fixture);
    Field(level, c.object, c.type, c.field) = json::parse(c.value);
    // A row has room for one field, so the flag that goes with this list is switched on here.
    if (std::string(c.field) == "trigerCambioCamara")
        Field(level, c.object, c.type, "nivelConCambioCamara") = true;
    TestGame game;
    const std::string file = std::string("checker/") + c.fixture;
    // The edited level must still load: these are faults the loader accepts and the checker has to
    // find.
    ASSERT_EQ(game.engine.LoadSceneText(level.dump(), file), "");
    // Order counts as well: RestartPastTheObstacle expects the player's line before the rival's.
    Lines expected;
    for (const std::string& line : c.problems)
        expected.push_back(file + ": " + line);
    EXPECT_EQ(LevelChecker::Check(game.engine, file), expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LevelCheck, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, HasNoProblems) {
    TestGame game;
    ASSERT_EQ(game.engine.LoadBuild(), "");
    ASSERT_EQ(game.engine.LoadSceneNow(GetParam()), "");
    // Read only to turn the level's index into the file name that Check takes.
    BuildList build;
    ASSERT_EQ(build.Load(std::filesystem::path(CARRERA_SOURCE_ROOT) / "levels"), "");
    EXPECT_EQ(LevelChecker::Check(game.engine, build.File(GetParam())), Lines{});
}

// Range leaves out its end, so this covers levels 0 to 8; a level added after them needs a higher
// end.
INSTANTIATE_TEST_SUITE_P(Build, ShippedLevel, ::testing::Range(0, 9));

// The program's own flag, as CI runs it: the whole build, one summary line, exit code 0.
TEST(CheckLevelsFlag, PassesTheShippedBuild) {
    // popen reads standard output only; joining the error stream to it makes a stray warning fail
    // the exact comparison below.
    const std::string command = std::string(CARRERA_BINARY) + " --check-levels 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    // The output is read to its end first, since closing the pipe early could kill a program that
    // is still writing. pclose gives a wait status, from which WEXITSTATUS takes the exit code.
    const int status = pclose(pipe);
    EXPECT_EQ(out, "levels: no problems\n");
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
