#include "app/MainForm.h"

#include <stdexcept>

// The file-driven commands arrive with the batch module.
void MainForm::Button9Click() { throw std::runtime_error("Run batch is not available yet"); }
void MainForm::Button5Click() { throw std::runtime_error("Run from input is not available yet"); }
void MainForm::Button8Click() { throw std::runtime_error("Opt from partial input is not available yet"); }
