#pragma once

#include <map>
#include <string>

class GameObject;

// The ids visible to the values of one file: a level's, or one placed copy of a template's.
struct IdScope {
    std::string file;
    std::map<std::string, GameObject*> ids;
};
