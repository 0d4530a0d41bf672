// The weapon mounted on the car, its volleys, and explosions.
#include "app/main_form.h"

void TMainForm::FireWeapon() {}
