// Control ids of TPlotterErrForm, named after its controls.
#pragma once

#define IDD_TPlotterErrForm 230
#define IDC_PlotterErrLabel1 2301
#define IDC_PlotterErrLabel2 2302
#define IDC_PlotterErrLabel3 2303
#define IDC_PlotterErrLabel4 2304
#define IDC_PlotterErrLabel5 2305
#define IDC_PlotterErrListBox1 2306
#define IDC_PlotterErrButton1 2307
