#pragma once
// Reads object nodes of scene and prefab files into game objects.

#include "engine/assets/LoadContext.h"

#include <nlohmann/json.hpp>

#include <string>

namespace fp {

class AssetDatabase;
class Object;
class GameObject;
class Transform;

// Builds the node (and its children) under `parent`, or as a root of the scene
// being filled. Ids are defined as `idPrefix + id`. Null after reporting a fault.
// Reads {"field": value, ...} into an object's registered fields.
bool ReadFields(Object* obj, const nlohmann::json& fields, LoadContext& ctx);

GameObject* ReadObjectNode(const nlohmann::json& node, Transform* parent, LoadContext& ctx,
                           const std::string& idPrefix);

}  // namespace fp
