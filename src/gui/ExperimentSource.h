#pragma once
// What the experiments window asks of the window it belongs to, so that it and its tabs need
// nothing else of it: the scenario the experiments run on, read as Run reads it (throws on a
// field that is no number or out of bounds); the jobs a sweep runs on; the charts' data and the
// texts of the result fields, for the precision of the last Run or Optimize; whether a command
// of its own is running; and holding its commands while an experiment runs.

#include <QString>
#include <vector>

#include "app/ChartData.h"
#include "app/ControlRoles.h"
#include "app/ExperimentInputs.h"

class ExperimentSource {
public:
    virtual ~ExperimentSource() = default;
    virtual ExperimentBase ExperimentScenario() const = 0;
    virtual int ExperimentJobs() const = 0;
    virtual const ChartData& ExperimentCharts() const = 0;
    virtual QString ResultText(Field field) const = 0;
    virtual bool CommandRunning() const = 0;
    virtual void HoldCommands(bool hold) = 0;
};
