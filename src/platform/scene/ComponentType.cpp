/*
 * Finds rules by exact name in list order; the first match wins, and the pointer is valid until
 * the vector changes.
 */
#include "platform/scene/ComponentType.h"

const FieldRule* ComponentType::FindField(const std::string& field) const {
    for (const FieldRule& rule : fields) {
        if (rule.name == field) return &rule;
    }
    return nullptr;
}

const OperationRule* ComponentType::FindOperation(const std::string& operation) const {
    for (const OperationRule& rule : operations) {
        if (rule.name == operation) return &rule;
    }
    return nullptr;
}
