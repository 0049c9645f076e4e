#pragma once

#include "platform/controls/tcluster.h"

// Items that are checked independently: bit i of Value is item i.
class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;

  void Draw() override;
  bool Mark(int item) override;
  void Press(int item) override;
};
