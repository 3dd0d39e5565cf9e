/*
 * Reads a model file as JSON and checks that it names the model and lists entities with distinct,
 * non-empty names. It also derives a version hash from the entity list. load reports the first
 * problem it finds through failureReason and returns null; the private constructor is reached only
 * through load.
 */
#include "coredata/ManagedObjectModel.h"

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace coredata {

namespace {

// FNV-1a: stable across builds and machines, unlike std::hash.
std::string hashOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        // Each byte is xored in and then multiplied, wrapping modulo 2^64, so every byte and its
        // position affect the result.
        hash = (hash ^ c) * 1099511628211ull;
    }
    std::ostringstream hex;
    // The hash is zero-padded to 16 hex digits, so every hash has the same length.
    hex << std::hex << std::setw(16) << std::setfill('0') << hash;
    return hex.str();
}

}  // namespace

ManagedObjectModel::ManagedObjectModel(std::string name, std::vector<std::string> entityNames,
                                       std::string versionHash)
    : name_(std::move(name)),
      entityNames_(std::move(entityNames)),
      versionHash_(std::move(versionHash)) {}

std::shared_ptr<ManagedObjectModel> ManagedObjectModel::load(const std::filesystem::path& path,
                                                             std::string& failureReason) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        failureReason = "The model file cannot be read.";
        return nullptr;
    }
    // With exceptions turned off, malformed input yields a discarded value instead of throwing.
    auto json = nlohmann::json::parse(file, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        failureReason = "The model file is not a JSON object.";
        return nullptr;
    }
    auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty()) {
        failureReason = "The model has no name.";
        return nullptr;
    }
    auto entities = json.find("entities");
    if (entities == json.end() || !entities->is_array()) {
        failureReason = "The model has no list of entities.";
        return nullptr;
    }
    std::vector<std::string> entityNames;
    std::set<std::string> seen;
    for (const auto& entity : *entities) {
        // find() gives end() for anything but an object.
        auto entityName = entity.find("name");
        if (entityName == entity.end() || !entityName->is_string() ||
            entityName->get<std::string>().empty()) {
            failureReason = "An entity of the model has no name.";
            return nullptr;
        }
        // insert's second member is false when the name was already seen. For example, entities
        // Event, Note, Event fail on the third entry.
        if (!seen.insert(entityName->get<std::string>()).second) {
            failureReason =
                "The model names the entity " + entityName->get<std::string>() + " twice.";
            return nullptr;
        }
        entityNames.push_back(entityName->get<std::string>());
    }
    // The whole serialized entities array is hashed. Reordering entities or changing any of their
    // fields changes the hash, but the model name does not. Key order inside an entity does not
    // matter either, because objects serialize with sorted keys.
    return std::shared_ptr<ManagedObjectModel>(new ManagedObjectModel(
        name->get<std::string>(), std::move(entityNames), hashOf(entities->dump())));
}

}  // namespace coredata
