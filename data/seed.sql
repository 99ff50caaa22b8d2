-- Shipped rows. The administrator's initial password is stored as plain
-- text; every password the program writes is stored hashed.
INSERT INTO user_table (user_name, user_password, user_qx) VALUES ('Admin', '9517', '系统管理员');

INSERT INTO dot_set (dot_sl, dot_je, dot_bfb, dot_tj) VALUES (2, 2, 2, 3);

-- Both directions of every pair of volume units and of weight units.
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方米', '立方厘米', 1000000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方米', '立方毫米', 1000000000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方厘米', '立方米', 1e-06);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方厘米', '立方毫米', 1000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方毫米', '立方米', 1e-09);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('立方毫米', '立方厘米', 0.001);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('千克', '公斤', 1.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('千克', '斤', 2.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('千克', '克', 1000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('公斤', '千克', 1.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('公斤', '斤', 2.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('公斤', '克', 1000.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('斤', '千克', 0.5);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('斤', '公斤', 0.5);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('斤', '克', 500.0);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('克', '千克', 0.001);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('克', '公斤', 0.001);
INSERT INTO hs_table (hs_dw1, hs_dw2, hs_sl2) VALUES ('克', '斤', 0.002);
