/*
 * Checks the table that turns the layer and tag of a touched object into the checkpoint a runner
 * is sent back to. Each row asks for one pair and compares the answer, which may be no checkpoint
 * at all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Capas.h"
#include "core/Etiquetas.h"
#include "player/CheckpointTable.h"

namespace {

struct Pair {
    const char* name;
    int layer;
    const char* tag;
    // Empty when the pair sends nobody back. It cannot be replaced by 0, which is the first
    // checkpoint.
    std::optional<int> checkpoint;
};

class CheckpointForPair : public ::testing::TestWithParam<Pair> {};

// The main-flow runner and rivals are sent back by these pairs and by no other.
TEST_P(CheckpointForPair, IsTheCheckpointOfTheCourse) {
    EXPECT_EQ(CheckpointFor(GetParam().layer, GetParam().tag), GetParam().checkpoint);
}

// Where a pair counts, the tag decides the number: Primer gives 0, Segundo 1 and Tercer 2. The
// layer decides whether that tag counts: Obstaculo accepts Primer and Tercer but not Segundo,
// while ObstaculoExplosion takes Segundo and refuses Primer. The rows without a checkpoint guard
// against a table that looks at the tag alone.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CheckpointForPair,
    ::testing::Values(Pair{"ObstaculoPrimer", Capa::Obstaculo, Etiqueta::Primer, 0},
                      Pair{"ObstaculoSegundo", Capa::Obstaculo, Etiqueta::Segundo, std::nullopt},
                      Pair{"ObstaculoTercer", Capa::Obstaculo, Etiqueta::Tercer, 2},
                      Pair{"ExplosionSegundo", Capa::ObstaculoExplosion, Etiqueta::Segundo, 1},
                      Pair{"ExplosionPrimer", Capa::ObstaculoExplosion, Etiqueta::Primer,
                           std::nullopt},
                      Pair{"Obstaculo8Primer", Capa::Obstaculo8, Etiqueta::Primer, 0},
                      Pair{"Obstaculo8Segundo", Capa::Obstaculo8, Etiqueta::Segundo, 1},
                      Pair{"Obstaculo9Segundo", Capa::Obstaculo9, Etiqueta::Segundo, 1},
                      Pair{"Obstaculo9Tercer", Capa::Obstaculo9, Etiqueta::Tercer, 2},
                      Pair{"Obstaculo15Primer", Capa::Obstaculo15, Etiqueta::Primer, 0},
                      Pair{"Obstaculo21Primer", Capa::Obstaculo21, Etiqueta::Primer, 0},
                      Pair{"Obstaculo21Tercer", Capa::Obstaculo21, Etiqueta::Tercer, std::nullopt},
                      Pair{"UntaggedObstaculo", Capa::Obstaculo, "", std::nullopt},
                      Pair{"FinishLine", Capa::Meta, Etiqueta::Primer, std::nullopt}),
    [](const ::testing::TestParamInfo<Pair>& info) { return std::string(info.param.name); });

}  // namespace
