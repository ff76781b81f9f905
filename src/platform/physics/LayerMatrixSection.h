#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

class LayerMatrix;

// A scene file's "layerMatrix": {"ignore": [[12, 13], [6, 6]]} lists the pairs of layers that
// never touch. Returns what is wrong, or empty.
std::string ReadLayerMatrix(const nlohmann::json& section, LayerMatrix& out);
