/*
 * Keeps the component types in two maps, one by name and one by C++ type. The name map owns the
 * entries and the type map points into them, so an entry must stay as long as either is used.
 * Lookups return null for an unknown key.
 */
#include "platform/scene/ComponentRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

struct ComponentRegistry::Tables {
    std::map<std::string, std::unique_ptr<ComponentType>> byName;
    std::map<std::type_index, const ComponentType*> byType;
};

ComponentRegistry::Tables& ComponentRegistry::Instance() {
    // Built on first use, so a registration that runs during static initialisation finds the maps
    // ready.
    static Tables tables;
    return tables;
}

void ComponentRegistry::Add(ComponentType type) {
    auto& tables = Instance();
    if (tables.byName.count(type.name) != 0) {
        // Two registrations under one name would make level files ambiguous.
        std::fprintf(stderr, "component type '%s' registered twice\n", type.name.c_str());
        std::abort();
    }
    auto owned = std::make_unique<ComponentType>(std::move(type));
    // The pointer stays good after the move below, which hands over ownership but leaves the
    // object in place. A type added again under another name replaces its entry here.
    tables.byType[owned->type] = owned.get();
    tables.byName[owned->name] = std::move(owned);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& tables = Instance();
    auto it = tables.byName.find(name);
    return it == tables.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    auto& tables = Instance();
    auto it = tables.byType.find(type);
    return it == tables.byType.end() ? nullptr : it->second;
}

std::string ComponentRegistry::NameOf(std::type_index type) {
    const ComponentType* found = Find(type);
    return found == nullptr ? type.name() : found->name;
}

std::string ComponentRegistry::NameOf(const Component& component) {
    // Component has virtual methods, so typeid gives the derived type.
    return NameOf(typeid(component));
}
