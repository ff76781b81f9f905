#include "platform/scene/ComponentType.h"

const FieldSpec* ComponentType::FindField(const std::string& field) const {
    for (const FieldSpec& spec : fields) {
        if (spec.name == field) return &spec;
    }
    return nullptr;
}

const OperationSpec* ComponentType::FindOperation(const std::string& operation) const {
    for (const OperationSpec& spec : operations) {
        if (spec.name == operation) return &spec;
    }
    return nullptr;
}
