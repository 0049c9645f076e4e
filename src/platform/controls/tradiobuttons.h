#pragma once

#include "platform/controls/tcluster.h"

// Items of which exactly one is chosen: Value is its index. Moving the cursor chooses.
class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;

  void Draw() override;
  bool Mark(int item) override;
  void MovedTo(int item) override;
  void Press(int item) override;
  void SetData(void* rec) override;
};
