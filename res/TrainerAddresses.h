// The trainer's web addresses, for the code and the resource script alike.
#pragma once

// Shown in the About box and posted by Renew Park Data.
#define TARVIX_HOME_PAGE_ADDRESS "https://tarvix-trainer.example/"
// What the About box's link opens.
#define TARVIX_WEB_SITE_ADDRESS "https://tarvix-trainer.example/latest/"
