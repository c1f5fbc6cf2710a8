#pragma once

#include <string>
#include <vector>

namespace scurry {

/// One problem found in a scene or template file: where it is and what is wrong.
struct LoadError {
    std::string file;
    /// "Level1/Rooms/Cat"; empty for a problem with the file as a whole.
    std::string objectPath;
    /// "PlayerController.moveSpeed", "position", "components[2].type"; empty when no field is at fault.
    std::string field;
    std::string problem;

    /// "assets/templates/Level1.json: Level1/Hamster: PlayerController.moveSpeedd: unknown field"
    std::string text() const;
};

/// All problems as one message, one per line.
std::string describe(const std::vector<LoadError>& errors);

}  // namespace scurry
