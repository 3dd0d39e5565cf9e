/*
 * Keeps the path of the store file as given, unchecked.
 */
#include "coredata/StoreDescription.h"

namespace coredata {

StoreDescription::StoreDescription(std::filesystem::path path) : path_(std::move(path)) {}

}  // namespace coredata
