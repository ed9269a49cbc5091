// The merge that lays a scene over the scene it extends and a description over its template: the
// input is a list whose first entry is the base and whose later entries are laid over it in turn,
// as objects and as lists of objects.
#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"
#include "engine/data/JsonFile.h"
#include "tests/fuzz/FuzzHarness.h"

HOLDOUT_FUZZ_HARNESS(json_merge) {
    engine::Json documents;
    try {
        documents = engine::ParseJsonText(std::string(input));
    } catch (const engine::LoadError&) {
        return;
    }
    if (!documents.is_array() || documents.empty()) return;
    engine::Json object = documents[0], list = documents[0];
    for (size_t i = 1; i < documents.size(); ++i) {
        try {
            engine::MergeObject(object, documents[i]);
        } catch (const engine::LoadError&) {
        }
        try {
            engine::MergeObjectList(list, documents[i]);
        } catch (const engine::LoadError&) {
        }
    }
    (void)object.dump();
    (void)list.dump();
}
