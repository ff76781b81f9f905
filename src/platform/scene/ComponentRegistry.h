#pragma once

#include <string>
#include <typeindex>

class Component;
struct ComponentType;

// Every component type a level file can name. Each type registers itself once, in a small
// registration beside its class (see TypeBuilder).
class ComponentRegistry {
  public:
    static void Add(ComponentType type);
    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Find(std::type_index type);
    // The registered name of a type, or its C++ name when it has none.
    static std::string NameOf(std::type_index type);
    static std::string NameOf(const Component& component);

  private:
    struct Tables;
    static Tables& Instance();
};
