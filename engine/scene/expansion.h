#pragma once

#include <filesystem>

#include "engine/base/data_node.h"

namespace engine {

// Turns an object's description into one without `use` and `with`: templates merged in, their
// parameters filled, and keys that begin with a dot (places to define aliases) dropped.
DataNode ExpandObject(const DataNode& description);
// The same for a whole file.
DataNode ExpandFile(const std::filesystem::path& file);
// The same, on any thread: the templates that it uses are parsed afresh, and not kept.
DataNode ExpandFileOnAnyThread(const std::filesystem::path& file);
// The file that a template's name stands for.
std::filesystem::path TemplateFile(const DataNode& name);
// Each template file is parsed once and kept. Those outside content/, which only the folder beside
// them uses, are let go of here and parsed again when next used. Gives how many.
int ForgetFolderTemplates();

}  // namespace engine
