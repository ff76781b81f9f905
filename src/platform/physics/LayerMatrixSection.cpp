/*
 * Reads the "layerMatrix" section of a scene file into a LayerMatrix and hands it to the physics
 * world. Errors travel up as text, with each level adding where it happened, and an empty string
 * means success.
 */
#include "platform/physics/LayerMatrixSection.h"
#include "platform/physics/PhysicsWorld.h"

#include <nlohmann/json.hpp>

#include "platform/physics/LayerMatrix.h"
#include "platform/scene/JsonReader.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneServices.h"

namespace {

std::string ReadPair(const nlohmann::json& pair, LayerMatrix& out) {
    if (!pair.is_array() || pair.size() != 2) {
        return "expected a pair of layers [a, b], got " + JsonReader::Shown(pair);
    }
    for (const auto& layer : pair) {
        // Compared as long long, because 4294967297 narrowed to int could pass as layer 1.
        if (!layer.is_number_integer() || layer.get<long long>() < 0 ||
            layer.get<long long>() >= LayerMatrix::kLayers) {
            return "a layer must be an integer 0..31, got " + JsonReader::Shown(layer);
        }
    }
    out.Ignore(pair[0].get<int>(), pair[1].get<int>());
    return {};
}

const bool registeredLayerMatrixSection = [] {
    SceneBuilder::RegisterSection(
        "layerMatrix", [](const nlohmann::json& section, LoadContext& context) -> std::string {
            // Starts with all pairs allowed, so a section replaces earlier settings rather than
            // adding to them, and a faulty one leaves the world's layers as they were.
            LayerMatrix matrix;
            std::string error = ReadLayerMatrix(section, matrix);
            if (error.empty()) context.engine().physics().SetLayers(matrix);
            return error;
        });
    return true;
}();

}  // namespace

std::string ReadLayerMatrix(const nlohmann::json& section, LayerMatrix& out) {
    if (!section.is_object())
        return "expected {\"ignore\": [[a, b], ...]}, got " + JsonReader::Shown(section);
    for (const auto& [key, value] : section.items()) {
        if (key != "ignore") return "unknown key '" + key + "'";
    }
    if (!section.contains("ignore")) return "needs 'ignore'";
    const nlohmann::json& ignore = section["ignore"];
    if (!ignore.is_array())
        return "'ignore' must be an array of pairs, got " + JsonReader::Shown(ignore);
    for (std::size_t i = 0; i < ignore.size(); ++i) {
        // Stops at the first bad pair, with the earlier ones already applied to out. For [[1, 2],
        // [3, 40]] the message names pair 1.
        std::string error = ReadPair(ignore[i], out);
        if (!error.empty()) return "'ignore' pair " + std::to_string(i) + ": " + error;
    }
    return {};
}
