#include "levels/022/chase_stage.h"

namespace pondero {

// Every third thing is a trash can with a banana skin in it.
class Level22Stage1 : public Level22ChaseStage {
  bool test = false;  // stops the street, for laying out the scene
  FIELDS(Level22ChaseStage, test)

  void Update() override {
    if (std::exchange(test, false)) StopLooping();
  }
};

// Every fourth is a rake.
class Level22Stage2 : public Level22ChaseStage {};

// Every fifth is a police officer.
class Level22Stage3 : public Level22ChaseStage {};

REGISTER_COMPONENT(Level22Stage1);

REGISTER_COMPONENT(Level22Stage2);

REGISTER_COMPONENT(Level22Stage3);

}  // namespace pondero
